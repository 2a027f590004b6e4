// The translation engine: the finder, the parser and the generator of the
// language pair, run over the sentence queue of a CEngine.
#pragma once

#include <cstdint>

#include "kernel/que.h"
#include "parser/parser.h"

namespace gorvan {

class CEngine;

// The prefix list the finder needs to open.
inline constexpr char kFinderPrefixList[] = "prefde.pre";

class CDeEnEngine : public CDeEnParser {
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
    // The parser's line-start bullet test.
    short _ParseBullets(QUE_PAIR* queue, short* text_start);

    std::int16_t opened = 0;

private:
    short OpenFinder(CEngine* engine);
    CEngine* engine_ = nullptr;
};

// The one translation engine of the process, set while the CEngine is open.
extern CDeEnEngine* current_translator;

// The line-start bullet test of the current translator: whether the line
// in the scratch queue starts with a list bullet, and the column where its
// text starts. 0 without a translator.
short EngineParseBullets(QUE_PAIR* queue, short* text_start);

short EngineStub();

}  // namespace gorvan
