// What the fuzz targets share: a private working directory, inputs cut
// into sections, and the program run in-process as main runs it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gorvan::fuzz {

// The process's own empty working directory (created on first use,
// removed at exit); the current directory is changed to it.
const std::string& sandbox();

// Empties the working directory: every input starts from nothing, and
// files a run appends to do not grow from one input to the next.
void clear_sandbox();

// Writes a file in the working directory.
void write_file(const std::string& name, std::string_view data);

// The data files the program needs (fixture dictionaries, prefix lists,
// help file): the build's folder, or GORVAN_FUZZ_LIB when that is set.
std::string lib_dir();

// Cuts an input into at most max sections at lines "%%" (the separator
// and its line breaks go); the last section takes the rest.
std::vector<std::string_view> sections(const std::uint8_t* data, std::size_t size, std::size_t max);

// The lines of a section (without their line ends); empty lines are kept.
std::vector<std::string> lines_of(std::string_view text);

// Runs the program as main does, with these arguments after the program
// name, standard input read from the named file of the working directory
// (none: an empty input), and its own output to files there. The run
// itself is left out when with_run is false, or when the settings that
// start-up left name a file outside the working directory (a project or
// an option file may). Returns the exit code.
int run_program(const std::vector<std::string>& args, const std::string& stdin_file, bool with_run = true);

// Whether a name stays inside the working directory: no "/" in it.
bool is_local_name(std::string_view name);

}  // namespace gorvan::fuzz
