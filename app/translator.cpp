#include "app/translator.h"

#include "app/engine.h"
#include "platform/system.h"

namespace gorvan {

CDeEnEngine* current_translator = nullptr;

CDeEnEngine::CDeEnEngine() = default;
CDeEnEngine::~CDeEnEngine() = default;

short CDeEnEngine::OpenEngine(CEngine* engine) {
    if (opened) CloseEngine();
    if (!engine) return 0;
    if (!OpenGener(engine)) return 0;
    if (!OpenParser(engine)) return 0;
    if (!CDeFinder::OpenFinder(engine)) return 0;
    opened = 1;
    return 1;
}

void CDeEnEngine::CloseEngine() {
    CloseFinder();
    CloseParser();
    CloseGener();
    opened = 0;
}

// The finder's two passes, the parser unless syntax analysis is off (-G-),
// then the generator. With syntax analysis off the words keep the classes
// the finder gave them and no final word forms are made.
void CDeEnEngine::Translate(short end_mark, short mode) {
    FindWords(mode, nullptr);
    FindWordsw(mode, nullptr);
    const bool syntax = !(gen_settings && gen_settings->SkipSyntax);
    if (syntax) {
        // The parser waits for a key only when the sentences are typed at a
        // terminal; a file or a pipe runs through.
        CEngine* app = static_cast<CEngine*>(CParser::engine);
        wait_for_key = app && !app->input_from_file && stdin_is_terminal();
        Parse(end_mark, 0);
    }
    Generate(mode);
    if (!syntax) return;
    AfterGenCorr();
    GenerateForms();
}

in_word* CDeEnEngine::_FindWord(short mode, in_word* word, in_word** last) {
    return CDeFinder::FindWord(mode, word, last);
}

in_word* CDeEnEngine::_FindWordw(short mode, in_word* word, in_word** last) {
    return CDeFinder::FindWordw(mode, word, last);
}

short CDeEnEngine::_ParseBullets(QUE_PAIR* queue, short* text_start) {
    // Called directly, past any override of the parser's operation.
    return CParser::ParseBullets(queue, text_start);
}

short CDeEnEngine::_GetParadigm(short, short, const char*, short, short, char*) { return -1; }

short EngineParseBullets(QUE_PAIR* queue, short* text_start) {
    return current_translator ? current_translator->_ParseBullets(queue, text_start) : 0;
}

void EngineSetDicHandler(DicHandler* handler) {
    if (current_translator) current_translator->SetCurrentDicHandler(handler);
}

short EngineConvertAccent(const char* from, char* to) {
    return current_translator ? current_translator->ConvertAccent(from, to) : 0;
}

short EngineGetParadigm(short a, short b, const char* text, short c, short d, char* out) {
    return current_translator ? current_translator->_GetParadigm(a, b, text, c, d, out) : -1;
}

short EngineStub() { return 0; }

}  // namespace gorvan
