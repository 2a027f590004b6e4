// The program's entry: one engine, started, run once and shut down.
#include <new>

#include "app/engine.h"
#include "kernel/messages.h"
#include "kernel/registry.h"
#include "platform/console.h"
#include "platform/system.h"

int main(int argc, char** argv) {
    using namespace gorvan;
    open_standard_descriptors();
    con_init();
    vq_data_init(2);
    CEngine* engine = new (std::nothrow) CEngine(argc, argv);
    if (!engine || engine->Startup() == -1) {
        // A bad command line has already said so.
        if (!engine || engine->GetOptionStatus() == 0) {
            con_fputs(no_memory_text, stderr);
            con_fputs("\n", stderr);
        }
        if (engine) {
            engine->Exit();
            delete engine;
        }
        vq_data_free();
        return 1;
    }
    int result = engine->HelpMissing() ? 1 : 0;
    if (!help_requested && !version_requested)
        result = engine->Run(0, engine->settings.InputName, engine->settings.OutputName);
    engine->Shutdown();
    delete engine;
    vq_data_free();
    return result;
}
