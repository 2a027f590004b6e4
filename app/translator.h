// The translation engine: the finder, the parser and the generator of the
// language pair, run over the sentence queue of a CEngine.
#pragma once

#include <cstdint>

namespace gorvan {

class CEngine;

// The prefix list the finder needs to open.
inline constexpr char kFinderPrefixList[] = "prefde.pre";

class CDeEnEngine {
public:
    CDeEnEngine();
    virtual ~CDeEnEngine();
    CDeEnEngine(const CDeEnEngine&) = delete;
    CDeEnEngine& operator=(const CDeEnEngine&) = delete;

    // Opens the stages on the engine: 1, or 0 when one cannot open (the
    // finder cannot without its prefix list).
    short OpenEngine(CEngine* engine);
    void CloseEngine();
    // Runs the stages over the engine's sentence queue.
    void Translate(short end_mark, short mode);

    std::int16_t opened = 0;

private:
    short OpenFinder(CEngine* engine);
    CEngine* engine_ = nullptr;
};

// The one translation engine of the process, set while the CEngine is open.
extern CDeEnEngine* current_translator;

short EngineStub();

}  // namespace gorvan
