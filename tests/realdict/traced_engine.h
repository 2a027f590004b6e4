// The whole program, in this process, with the real German dictionaries:
// one sentence at a time through the engine, its output line back, and
// what the correction rules did to it (the trace). The example test of the
// correction rules and the developer's tool gorvan-trace run it.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/engine.h"
#include "kernel/registry.h"
#include "parser/corrections.h"
#include "platform/system.h"

namespace gorvan::testing {

class TracedEngine {
public:
    struct Result {
        std::string output;
        std::vector<corrections::TraceEvent> events;
    };

    // Starts the engine on the dictionaries of `bin` (line mode, no banner,
    // no statistics); false with a message when it cannot.
    bool Start(const std::string& bin, std::string* error) {
        namespace fs = std::filesystem;
        std::string tmpl = (fs::temp_directory_path() / "gorvan_trace_XXXXXX").string();
        if (!mkdtemp(tmpl.data())) return Fail(error, "cannot make a temporary folder");
        dir_ = tmpl;
        setenv("VQLIB", bin.c_str(), 1);
        help_requested = 0;
        vq_data_init(2);
        static char a0[] = "gorvan", a1[] = "-SE-", a2[] = "-\\N";
        static char* argv[] = {a0, a1, a2, nullptr};
        engine_ = std::make_unique<CEngine>(3, argv);
        if (engine_->Startup() != 0) return Fail(error, "the engine did not start");
        out_path_ = (fs::path(dir_) / "out.txt").string();
        engine_->out_file = std::fopen(out_path_.c_str(), "w+");
        if (!engine_->out_file) return Fail(error, "cannot open " + out_path_);
        engine_->output_to_file = 1;
        engine_->settings.RunState = 2;
        corrections::set_trace(&TracedEngine::Collect, this);
        return true;
    }

    ~TracedEngine() {
        corrections::set_trace(nullptr, nullptr);
        if (engine_) {
            engine_->Shutdown();
            engine_.reset();
            vq_data_free();
        }
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }

    // One sentence (code page 850) through the program: its output line
    // (without the line end) and the trace's events. Quiet: the class
    // picture the parser writes on standard error is left out.
    Result Run(const std::string& sentence, bool quiet = false) {
        events_.clear();
        std::fflush(stderr);
        const int saved = quiet ? dup(2) : -1;
        if (saved >= 0) {
            const int null = open("/dev/null", O_WRONLY);
            if (null >= 0) {
                dup2(null, 2);
                close(null);
            }
        }
        std::snprintf(engine_->line_buffer, kLineBufferSize, "%s\n", sentence.c_str());
        engine_->ProcessLine(engine_->line_buffer, static_cast<short>(std::strlen(engine_->line_buffer)), 0);
        std::fflush(engine_->out_file);
        if (saved >= 0) {
            std::fflush(stderr);
            dup2(saved, 2);
            close(saved);
        }
        Result r;
        std::fseek(engine_->out_file, read_, SEEK_SET);
        for (int c; (c = std::fgetc(engine_->out_file)) != EOF;) r.output += static_cast<char>(c);
        read_ += static_cast<long>(r.output.size());
        std::fseek(engine_->out_file, 0, SEEK_END);
        while (!r.output.empty() && (r.output.back() == '\n' || r.output.back() == '\r')) r.output.pop_back();
        r.events = events_;
        return r;
    }

private:
    static void Collect(const corrections::TraceEvent& e, void* self) {
        static_cast<TracedEngine*>(self)->events_.push_back(e);
    }
    static bool Fail(std::string* error, const std::string& what) {
        if (error) *error = what;
        return false;
    }

    std::unique_ptr<CEngine> engine_;
    std::string dir_, out_path_;
    long read_ = 0;
    std::vector<corrections::TraceEvent> events_;
};

}  // namespace gorvan::testing
