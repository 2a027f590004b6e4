#include "app/translator.h"

#include <string>

#include "app/engine.h"
#include "platform/system.h"

namespace gorvan {

CDeEnEngine* current_translator = nullptr;

CDeEnEngine::CDeEnEngine() = default;
CDeEnEngine::~CDeEnEngine() = default;

short CDeEnEngine::OpenEngine(CEngine* engine) {
    if (opened) CloseEngine();
    if (!engine) return 0;
    if (!OpenParser(engine)) return 0;
    if (!OpenFinder(engine)) return 0;
    engine_ = engine;
    opened = 1;
    return 1;
}

// The finder needs its prefix list, from the current directory or else
// from the dictionary directory.
short CDeEnEngine::OpenFinder(CEngine* engine) {
    if (file_readable(kFinderPrefixList)) return 1;
    const std::string in_data_dir = std::string(engine->settings.DataDir) + kFinderPrefixList;
    return file_readable(in_data_dir.c_str()) ? 1 : 0;
}

void CDeEnEngine::CloseEngine() {
    CloseParser();
    engine_ = nullptr;
    opened = 0;
}

void CDeEnEngine::Translate(short /*end_mark*/, short /*mode*/) {}

short CDeEnEngine::_ParseBullets(QUE_PAIR* queue, short* text_start) {
    // Called directly, past any override of the parser's operation.
    return CParser::ParseBullets(queue, text_start);
}

short EngineParseBullets(QUE_PAIR* queue, short* text_start) {
    return current_translator ? current_translator->_ParseBullets(queue, text_start) : 0;
}

short EngineStub() { return 0; }

}  // namespace gorvan
