// A German parser that checks, around each operation of the rule loop,
// that array 1 is as a full reload would leave it wherever the loop holds
// it current without one: before the operation when the loop says so, and
// after it when the operation says so.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "parser/parser.h"

namespace gorvan::testing_fixture {

class CheckedParser : public CDeEnParser {
public:
    int skipped = 0;  // operations that left a current array without a reload
    // Each operation that left the array current: its number, and "s" when
    // it did without a reload or "r" when it reloaded ("160r 154s").
    std::string log;
    std::vector<std::string> faults;

    bool RunOperation(RuleTableId table, RuleStep& step) override {
        if (step.words_were_clean) Check("before", step);
        const int loads = loads_;
        const bool done = CDeEnParser::RunOperation(table, step);
        if (done && step.words_left_clean) {
            if (loads_ == loads) ++skipped;
            log += (log.empty() ? "" : " ") + std::to_string(step.rule->op) + (loads_ == loads ? "s" : "r");
            Check("after", step);
        }
        return done;
    }
    short RebuildWords() override {
        ++loads_;
        return CDeEnParser::RebuildWords();
    }

private:
    // A full reload into a second array must find the records, the array
    // and the picture as they are.
    void Check(const char* when, const RuleStep& step) {
        std::vector<in_word> before;
        for (QUE* r = queue->first; r; r = r->next) before.push_back(*as_word(r));
        const short count = count1;
        std::vector<in_word*> array(kParserArraySize);
        std::vector<char> picture(kParserPictureSize);
        const short n = BuildWords(queue, array.data(), picture.data());
        count1 = count;
        std::string fault;
        if (n != count) fault = "count";
        for (short k = 0; fault.empty() && k <= n; ++k)
            if (array[static_cast<std::size_t>(k)] != array1[k] ||
                picture[static_cast<std::size_t>(k)] != picture1[k])
                fault = "entry " + std::to_string(k);
        std::size_t i = 0;
        for (QUE* r = queue->first; fault.empty() && r; r = r->next, ++i)
            if (i >= before.size() || std::memcmp(&before[i], as_word(r), sizeof(in_word)) != 0)
                fault = "record " + std::to_string(i);
        if (!fault.empty())
            faults.push_back(std::string(when) + " op " + std::to_string(step.rule->op) + ": " + fault);
    }
    int loads_ = 0;
};

}  // namespace gorvan::testing_fixture
