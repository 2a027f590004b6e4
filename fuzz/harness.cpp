#include "fuzz/harness.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>

#include "app/engine.h"
#include "kernel/registry.h"
#include "platform/system.h"

namespace gorvan::fuzz {

namespace fs = std::filesystem;

namespace {

std::string* sandbox_path = nullptr;

void remove_sandbox() {
    if (!sandbox_path) return;
    std::error_code ec;
    fs::current_path(fs::temp_directory_path(ec), ec);
    fs::remove_all(*sandbox_path, ec);
}

bool local_settings(const tagENGINE_SETTINGS& s) {
    for (const char* name : {s.InputName, s.OutputName, s.UnknownWordsFile, s.UnknownEnFile}) {
        if (!is_local_name(name)) return false;
    }
    return true;
}

}  // namespace

const std::string& sandbox() {
    if (!sandbox_path) {
        std::string tmpl = (fs::temp_directory_path() / "gorvan_fuzz_XXXXXX").string();
        if (!mkdtemp(tmpl.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        sandbox_path = new std::string(tmpl);
        std::atexit(remove_sandbox);
        // The program reads its data from here and nowhere else.
        setenv("VQBIN", lib_dir().c_str(), 1);
        setenv("VQLIB", lib_dir().c_str(), 1);
        unsetenv("VQTMP");
    }
    if (chdir(sandbox_path->c_str()) != 0) {
        std::perror("chdir");
        std::abort();
    }
    return *sandbox_path;
}

void clear_sandbox() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(sandbox(), ec)) fs::remove_all(entry.path(), ec);
}

void write_file(const std::string& name, std::string_view data) {
    sandbox();
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

std::string lib_dir() {
    const char* env = std::getenv("GORVAN_FUZZ_LIB");
    std::string dir = env && *env ? env : GORVAN_FUZZ_LIB_DIR;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

std::vector<std::string_view> sections(const std::uint8_t* data, std::size_t size, std::size_t max) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> out;
    while (out.size() + 1 < max) {
        const std::size_t at = rest.find("\n%%\n");
        if (at == std::string_view::npos) break;
        out.push_back(rest.substr(0, at));
        rest.remove_prefix(at + 4);
    }
    out.push_back(rest);
    return out;
}

std::vector<std::string> lines_of(std::string_view text) {
    std::vector<std::string> out;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        out.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return out;
}

bool is_local_name(std::string_view name) { return name.find('/') == std::string_view::npos; }

int run_program(const std::vector<std::string>& args, const std::string& stdin_file, bool with_run) {
    sandbox();
    if (stdin_file.empty()) write_file("empty.in", "");
    if (!std::freopen(stdin_file.empty() ? "empty.in" : stdin_file.c_str(), "rb", stdin)) std::abort();

    std::vector<std::string> strings = {"gorvan"};
    strings.insert(strings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& s : strings) argv.push_back(s.data());
    argv.push_back(nullptr);

    help_requested = 0;
    vq_data_init(2);
    CEngine* engine = new (std::nothrow) CEngine(static_cast<int>(strings.size()), argv.data());
    if (!engine) std::abort();
    int result = 0;
    if (engine->Startup() == -1) {
        engine->Exit();
        result = 1;
    } else {
        if (!help_requested && with_run && local_settings(engine->settings))
            result = engine->Run(0, engine->settings.InputName, engine->settings.OutputName);
        engine->Shutdown();
    }
    delete engine;
    vq_data_free();
    // A start-up that failed half-way may leave a handler number taken.
    for (short i = 0; i < 256; ++i) FreeHandler(static_cast<char>(0xFF), i);
    // Back in the working directory whatever the run did.
    sandbox();
    return result;
}

}  // namespace gorvan::fuzz
