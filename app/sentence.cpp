// The road of one sentence: its text is cut into the records of the word
// queue (app/tokenizer.cpp), the translator runs the finder, the parser and
// the generator over that queue (app/translator.cpp), and the output text
// is built from it (app/output.cpp); then the queue is emptied. Each stage
// is handed what it works on: the text, the queue, the output text.
#include "app/engine.h"
#include "app/translator.h"
#include "kernel/codes.h"
#include "kernel/word.h"
#include "platform/system.h"

namespace gorvan {

short CEngine::TranslateSentence(char* text, QUE_PAIR* queue, char end_char, short flag) {
    // The sentence between its two frame records.
    enque_dlm(queue, wc::kFrame, out_spacing::kFrame);
    const short words = Tokenize(text, queue, end_char);
    if (!enque_dlm(queue, wc::kFrame, out_spacing::kFrame) && queue->first) {
        in_word* last = as_word(queue->last);
        last->cls = wc::kFrame;
        last->spacing = out_spacing::kFrame;
        last->kind = word_kind::kDelimiter;
    }
    if (words > 0) {
        settings.WordCount += words;
        ResetLabelTable(1);
        if (translator) {
            // The parser waits for a key only when the sentences are typed
            // at a terminal (also through the name "CON"); a file or a pipe
            // runs through.
            translator->wait_for_key =
                (!input_from_file || is_console_name(settings.InputName)) && stdin_is_terminal();
            translator->Translate(queue, end_char, 0);
        }
    }
    BuildOutput(queue, output_text, flag);
    ++settings.SentenceCount;
    if (sentence_flagged) ++settings.FlaggedCount;
    clrtrans(queue);
    return 2;
}

}  // namespace gorvan
