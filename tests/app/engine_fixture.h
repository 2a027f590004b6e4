// A started engine in a fresh working directory whose output goes to a
// file the test reads back.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/engine.h"
#include "app/translator.h"
#include "kernel/registry.h"
#include "kernel/word.h"
#include "platform/system.h"

namespace gorvan::testing_support {

namespace fs = std::filesystem;

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(current_directory(saved_cwd_));
        std::string tmpl = (fs::temp_directory_path() / "gorvan_pipe_XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        ASSERT_EQ(change_directory(dir_.c_str()), 0);
        for (const char* v : {"VQBIN", "VQLIB", "VQTMP"}) unsetenv(v);
        // Dictionaries come from the test's own folder only, never from
        // whatever a build has put next to the programs.
        setenv("VQLIB", dir_.c_str(), 1);
        std::ofstream(fs::path(dir_) / "prefde.pre") << "zu\n";
        help_requested = 0;
        vq_data_init(2);
        e = std::make_unique<CEngine>(1, argv_);
        ASSERT_EQ(e->Startup(), 0);
        out_path_ = (fs::path(dir_) / "out.txt").string();
        e->out_file = std::fopen(out_path_.c_str(), "w");
        ASSERT_NE(e->out_file, nullptr);
        e->output_to_file = 1;
        e->settings.RunState = 2;
    }
    void TearDown() override {
        if (e) {
            e->Shutdown();
            e.reset();
        }
        change_directory(saved_cwd_.c_str());
        unsetenv("VQLIB");
        std::error_code ec;
        fs::remove_all(dir_, ec);
        vq_data_free();
        for (short i = 0; i < 256; ++i) FreeHandler(static_cast<char>(0xFF), i);
    }

    // Hands text to the line intake line by line, as the console reader
    // does (white space before a line end goes).
    void Feed(const std::string& text) {
        std::size_t pos = 0;
        while (pos < text.size()) {
            std::size_t end = text.find('\n', pos);
            end = end == std::string::npos ? text.size() : end + 1;
            std::string line = text.substr(pos, end - pos);
            pos = end;
            if (!line.empty() && line.back() == '\n') {
                std::size_t keep = line.size() - 1;
                while (keep > 0 && std::strchr(" \t\r\f\v", line[keep - 1])) --keep;
                line = line.substr(0, keep) + "\n";
            }
            std::snprintf(e->line_buffer, kLineBufferSize, "%s", line.c_str());
            e->ProcessLine(e->line_buffer, static_cast<short>(std::strlen(e->line_buffer)), 0);
        }
    }

    // Ends the run without statistics: pending lines are written.
    void Finish() {
        e->settings.ShowBanner = 0;
        e->EndRun("in", "out");
    }

    // What was written so far.
    std::string Output() {
        if (e->out_file) std::fflush(e->out_file);
        std::ifstream in(out_path_, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Runs the text through and returns the whole output.
    std::string Through(const std::string& text) {
        Feed(text);
        Finish();
        return Output();
    }

    std::unique_ptr<CEngine> e;
    std::string saved_cwd_;
    std::string dir_;
    std::string out_path_;
    char prog_[8] = "gorvan";
    char* argv_[2] = {prog_, nullptr};
};

// A record as "class:text" (delimiters as "D<class>:text"), for compact
// comparisons of token queues.
inline std::string Describe(const in_word* w) {
    std::string s;
    if (w->kind == 'D') s += 'D';
    s += static_cast<char>(w->cls);
    s += ':';
    s += w->src;
    return s;
}

inline std::vector<std::string> DescribeQueue(const QUE_PAIR& q) {
    std::vector<std::string> out;
    for (QUE* r = q.first; r; r = r->next) out.push_back(Describe(as_word(r)));
    return out;
}

}  // namespace gorvan::testing_support
