// The dictionary system: loading into priority queues, search cursors,
// the shared read buffer, staleness and unloading.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "dict_text.h"
#include "kernel/dicsys.h"

using namespace gorvan;
using namespace gorvan::testing;

namespace {

std::string dic_path(const char* name) { return std::string(GORVAN_KERNEL_DIC_DIR) + "/" + name + ".dic"; }

// Copies of the fixtures that a test may touch or delete.
class DicSystem : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::string(GORVAN_TEST_BINARY_DIR) + "/dicsys_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        mkdir(dir_.c_str(), 0755);
        for (const char* name : {"sys_one", "sys_two", "sys_target", "sys_ru", "big"})
            write_file(path(name), read_file(dic_path(name)));
        sys_ = CreateDictionarySystem(1, "DEEN");
        ASSERT_NE(sys_, nullptr);
    }
    void TearDown() override {
        DestroyDictionarySystem(sys_);
        for (const char* name : {"sys_one", "sys_two", "sys_target", "sys_ru", "big"})
            std::remove(path(name).c_str());
        rmdir(dir_.c_str());
    }
    std::string path(const char* name) const { return dir_ + "/" + name + ".dic"; }
    DicHandler* load(const char* name, std::int16_t prio, int mode = 0) {
        return dic_load(sys_, prio, path(name).c_str(), mode);
    }
    // Base names of a queue in order.
    std::vector<std::string> names(QUE_PAIR* q, bool second = false) const {
        std::vector<std::string> v;
        for (QUE* r = q->first; r; r = second ? r->next2 : r->next) {
            const std::string n = reinterpret_cast<DicHandler*>(r)->name;
            v.push_back(n.substr(n.rfind('/') + 1));
        }
        return v;
    }
    void set_mtime(const char* name, long seconds) {
        timespec times[2] = {{seconds, 0}, {seconds, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, path(name).c_str(), times, 0), 0);
    }

    std::string dir_;
    DictionarySystem* sys_ = nullptr;
};

using Names = std::vector<std::string>;

}  // namespace

TEST(DicSystemCreate, BuffersOnlyWhenShared) {
    DictionarySystem* shared = CreateDictionarySystem(1, "DEEN");
    ASSERT_NE(shared, nullptr);
    EXPECT_STREQ(shared->language, "DEEN");
    ASSERT_NE(lt_dic_get_gbuf(shared), nullptr);
    ASSERT_NE(lt_dic_get_ebuf(shared), nullptr);
    EXPECT_NE(lt_dic_get_gbuf(shared), lt_dic_get_ebuf(shared));
    for (int i = 0; i < kDicWorkBufferSize; ++i) {
        ASSERT_EQ(lt_dic_get_gbuf(shared)[i], 0);
        ASSERT_EQ(lt_dic_get_ebuf(shared)[i], 0);
    }
    lt_dic_get_gbuf(shared)[kDicWorkBufferSize - 1] = 'x';  // the whole size is usable
    EXPECT_NE(shared->read_buffer, nullptr);
    EXPECT_EQ(shared->que0.first, nullptr);
    EXPECT_EQ(shared->que1.last, reinterpret_cast<QUE*>(&shared->que1));
    DestroyDictionarySystem(shared);

    DictionarySystem* plain = CreateDictionarySystem(0, "DEENXX");
    ASSERT_NE(plain, nullptr);
    EXPECT_STREQ(plain->language, "DEEN");
    EXPECT_EQ(lt_dic_get_gbuf(plain), nullptr);
    EXPECT_EQ(plain->read_buffer, nullptr);
    DestroyDictionarySystem(plain);
    DestroyDictionarySystem(nullptr);
    EXPECT_EQ(lt_dic_get_gbuf(nullptr), nullptr);
}

TEST_F(DicSystem, LoadSortsIntoQueuesByTypeLanguageAndPriority) {
    ASSERT_NE(load("sys_target", 4), nullptr);
    ASSERT_NE(load("sys_two", 2), nullptr);
    ASSERT_NE(load("sys_ru", 3), nullptr);
    DicHandler* one = load("sys_one", 1);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->q.id, 1);
    EXPECT_EQ(one->q.prio, 1);
    EXPECT_EQ(names(&sys_->que1), (Names{"sys_one.dic", "sys_two.dic"}));
    EXPECT_EQ(names(&sys_->que2), (Names{"sys_ru.dic"}));
    EXPECT_EQ(names(&sys_->que3), (Names{"sys_target.dic"}));
    EXPECT_EQ(names(&sys_->que0, true),
              (Names{"sys_one.dic", "sys_two.dic", "sys_ru.dic", "sys_target.dic"}));

    // Iteration.
    EXPECT_STREQ(dic_que_first(sys_, 1)->name, path("sys_one").c_str());
    EXPECT_STREQ(dic_que_next(sys_)->name, path("sys_two").c_str());
    EXPECT_EQ(dic_que_next(sys_), nullptr);
    EXPECT_EQ(dic_que_next(sys_), nullptr);
    EXPECT_STREQ(dic_que_first(sys_, 0)->name, path("sys_one").c_str());
    EXPECT_STREQ(dic_que_next_back(sys_)->name, path("sys_two").c_str());
    EXPECT_STREQ(dic_que_next_back(sys_)->name, path("sys_ru").c_str());
    EXPECT_EQ(dic_que_first(sys_, 4), nullptr);
    EXPECT_EQ(dic_que_first(sys_, -1), nullptr);

    // A file that cannot be opened changes nothing.
    EXPECT_EQ(load("absent", 5), nullptr);
    EXPECT_EQ(vq_dict_dic_errno(), 195);
    EXPECT_EQ(names(&sys_->que0, true).size(), 4u);
}

TEST_F(DicSystem, DiskDictionariesShareTheReadBuffer) {
    DicHandler* one = load("sys_one", 1, 0);
    DicHandler* mem = load("sys_two", 2, 1);
    ASSERT_TRUE(one && mem);
    EXPECT_EQ(one->buffer, sys_->read_buffer);
    EXPECT_EQ(one->owns_buffer, 0);
    EXPECT_TRUE(mem->in_memory);
    EXPECT_NE(mem->buffer, sys_->read_buffer);

    DictionarySystem* plain = CreateDictionarySystem(0, "DEEN");
    DicHandler* own = dic_load(plain, 1, path("sys_one").c_str(), 0);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->buffer, nullptr);  // allocated by the first search
    ASSERT_NE(dicfind(own, "haus", 0), nullptr);
    EXPECT_EQ(own->owns_buffer, 1);
    DestroyDictionarySystem(plain);
}

TEST_F(DicSystem, LineFromTheSharedBufferIsInvalidAfterTheNextSearch) {
    DicHandler* one = load("sys_one", 1, 0);
    DicHandler* big = load("big", 2, 0);
    ASSERT_TRUE(one && big);
    const char* line = dicfind(one, "baum", 1);
    ASSERT_STREQ(line, "baum*N one");
    const std::string kept = line;  // what a caller must do
    ASSERT_STREQ(dicfind(big, "ba1234", 0), "ba1234*N entry number 1234 of the big group");
    EXPECT_NE(std::string(line), kept);  // the same buffer now holds the other block
    // The first dictionary's listing cannot go on in the other's block.
    EXPECT_EQ(dicnext(one), nullptr);
    // The other's listing goes on.
    EXPECT_STREQ(dicnext(big), "ba1235*N entry number 1235 of the big group");
    // A new search starts afresh.
    EXPECT_STREQ(dicfind(one, "baum", 0), "baum*N one");
    EXPECT_EQ(kept, "baum*N one");
}

TEST_F(DicSystem, CursorAsksTheLastAnsweringDictionaryFirst) {
    ASSERT_NE(load("sys_one", 1), nullptr);
    ASSERT_NE(load("sys_two", 2), nullptr);
    QUE_PAIR* q = &sys_->que1;
    EXPECT_STREQ(dic_find(sys_, q, "haus", 0), "haus*N one");
    EXPECT_STREQ(sys_->cursor1.current->name, path("sys_one").c_str());
    EXPECT_STREQ(sys_->cursor1.next->name, path("sys_two").c_str());

    EXPECT_STREQ(dic_find(sys_, q, "katze", 0), "katze*N two");
    EXPECT_STREQ(sys_->cursor1.current->name, path("sys_two").c_str());
    EXPECT_EQ(sys_->cursor1.next, nullptr);
    // Priority 2 answered last, so it is asked first.
    EXPECT_STREQ(dic_find(sys_, q, "haus", 0), "haus*N two");
    // Cleared cursor: the search begins with the highest priority again.
    sys_->cursor1.current = nullptr;
    EXPECT_STREQ(dic_find(sys_, q, "haus", 0), "haus*N one");
    // No answer empties the cursor.
    EXPECT_EQ(dic_find(sys_, q, "nichts", 0), nullptr);
    EXPECT_EQ(sys_->cursor1.current, nullptr);
    EXPECT_EQ(sys_->cursor1.next, nullptr);
    // Other queues keep their own cursors.
    ASSERT_NE(load("sys_target", 3), nullptr);
    EXPECT_STREQ(dic_find(sys_, &sys_->que3, "tree", 0), "tree*N target");
    EXPECT_NE(sys_->cursor3.current, nullptr);
    EXPECT_EQ(sys_->cursor1.current, nullptr);
    EXPECT_EQ(dic_find(sys_, &sys_->que1, "tree", 0), nullptr);
}

TEST_F(DicSystem, WalkOverAllAnswers) {
    ASSERT_NE(load("sys_one", 1), nullptr);
    ASSERT_NE(load("sys_two", 2), nullptr);
    QUE_PAIR* q = &sys_->que1;
    std::vector<std::string> answers;
    sys_->cursor1.current = nullptr;
    for (const char* line = dic_find(sys_, q, "nur", 1); line;) {
        // Each answering dictionary's lines are listed before the next is asked.
        for (; line; line = dicnext(sys_->cursor1.current)) answers.push_back(line);
        if (!dic_get_next(sys_, q)) break;
        line = dic_find_rest(sys_, q, "nur", 1);
    }
    EXPECT_EQ(answers, (Names{"nur eins*D one", "nur zwei*D two"}));

    // Going on past the last dictionary gives none and keeps the cursors.
    EXPECT_STREQ(dic_find(sys_, q, "katze", 0), "katze*N two");
    DicHandler* current = sys_->cursor1.current;
    EXPECT_EQ(dic_get_next(sys_, q), nullptr);
    EXPECT_EQ(sys_->cursor1.current, current);
    // From the first dictionary on, the rest finds only later answers.
    sys_->cursor1.current = nullptr;
    EXPECT_STREQ(dic_find(sys_, q, "haus", 0), "haus*N one");
    EXPECT_STREQ(dic_get_next(sys_, q)->name, path("sys_two").c_str());
    EXPECT_STREQ(dic_find_rest(sys_, q, "haus", 0), "haus*N two");
    EXPECT_EQ(dic_find_rest(sys_, q, "baum", 0), nullptr);
    EXPECT_EQ(sys_->cursor1.current, nullptr);
}

TEST_F(DicSystem, LoadingALoadedFileKeepsOrReopensIt) {
    DicHandler* first = load("sys_one", 1, 6);
    ASSERT_NE(first, nullptr);
    // Same file, unchanged, automatic mode: the loaded one is kept.
    EXPECT_EQ(load("sys_one", 1, 6), first);
    // The resolved mode counts as the same mode.
    EXPECT_EQ(load("sys_one", 1, 1), first);
    EXPECT_EQ(names(&sys_->que0, true).size(), 1u);
    // Mode 0 always opens afresh.
    DicHandler* again = load("sys_one", 1, 0);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->mode, 0);
    EXPECT_EQ(names(&sys_->que1), (Names{"sys_one.dic"}));
    // A changed file is opened again.
    DicHandler* disk = load("sys_one", 1, 2);
    ASSERT_NE(disk, nullptr);
    set_mtime("sys_one", 1000000);
    DicHandler* changed = load("sys_one", 1, 2);
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->mtime, 1000000);
    EXPECT_EQ(names(&sys_->que0, true), (Names{"sys_one.dic"}));
}

TEST_F(DicSystem, UnloadComparesBaseNamesAndForgetsCursors) {
    ASSERT_NE(load("sys_one", 1), nullptr);
    ASSERT_NE(load("sys_two", 2), nullptr);
    ASSERT_NE(load("sys_target", 3), nullptr);
    QUE_PAIR* q = &sys_->que1;
    ASSERT_STREQ(dic_find(sys_, q, "katze", 0), "katze*N two");
    ASSERT_NE(sys_->cursor1.current, nullptr);
    dic_que_first(sys_, 1);
    dic_que_next(sys_);

    // Another folder, other letter case: the same loaded dictionary.
    EXPECT_EQ(dic_unload(sys_, "/elsewhere/SYS_TWO.DIC", 0), nullptr);
    EXPECT_EQ(names(&sys_->que1), (Names{"sys_one.dic"}));
    EXPECT_EQ(names(&sys_->que0, true), (Names{"sys_one.dic", "sys_target.dic"}));
    EXPECT_EQ(sys_->que1.last, sys_->que1.first);
    EXPECT_EQ(sys_->cursor1.current, nullptr);
    EXPECT_EQ(sys_->iter, nullptr);
    EXPECT_STREQ(dic_find(sys_, q, "haus", 0), "haus*N one");

    // A next cursor on the unloaded dictionary moves on past it.
    ASSERT_NE(load("sys_two", 2), nullptr);
    sys_->cursor1.current = nullptr;
    ASSERT_STREQ(dic_find(sys_, q, "haus", 0), "haus*N one");
    ASSERT_NE(sys_->cursor1.next, nullptr);
    EXPECT_EQ(dic_unload(sys_, "sys_two.dic", 0), nullptr);
    EXPECT_EQ(sys_->cursor1.next, nullptr);
    EXPECT_EQ(dic_get_next(sys_, q), nullptr);

    // Kept only when loaded in that mode and unchanged.
    DicHandler* target = reinterpret_cast<DicHandler*>(sys_->que3.first);
    ASSERT_EQ(target->mode, 0);
    EXPECT_EQ(dic_unload(sys_, "sys_target.dic", 6), target);
    EXPECT_EQ(dic_unload(sys_, "no_such.dic", 0), nullptr);
    EXPECT_EQ(names(&sys_->que3), (Names{"sys_target.dic"}));
    EXPECT_EQ(dic_unload(sys_, "sys_target.dic", 1), nullptr);
    EXPECT_EQ(sys_->que3.first, nullptr);
    EXPECT_EQ(sys_->que3.last, reinterpret_cast<QUE*>(&sys_->que3));
    EXPECT_EQ(names(&sys_->que0, true), (Names{"sys_one.dic"}));
    EXPECT_EQ(sys_->que0.last, sys_->que0.first);
}

TEST_F(DicSystem, EqualPrioritiesUnloadTheRightDictionary) {
    ASSERT_NE(load("sys_one", 1), nullptr);
    ASSERT_NE(load("sys_two", 1), nullptr);
    EXPECT_EQ(dic_unload(sys_, "sys_two.dic", 0), nullptr);
    EXPECT_EQ(names(&sys_->que1), (Names{"sys_one.dic"}));
    EXPECT_STREQ(dic_find(sys_, &sys_->que1, "haus", 0), "haus*N one");
}

TEST_F(DicSystem, StalenessAndTheReloadDecision) {
    EXPECT_EQ(vq_dict_clr_dic_que(sys_, "DEEN"), 1);  // nothing loaded
    ASSERT_NE(load("sys_one", 1), nullptr);
    ASSERT_NE(load("sys_target", 2), nullptr);
    ASSERT_NE(load("sys_ru", 3), nullptr);
    EXPECT_EQ(is_dic_que_dirty(sys_), 0);
    EXPECT_EQ(vq_dict_clr_dic_que(sys_, "deen"), 0);
    EXPECT_EQ(names(&sys_->que0, true).size(), 3u);

    set_mtime("sys_ru", 1000000);
    EXPECT_EQ(is_dic_que1_dirty(sys_, 1), 0);
    EXPECT_EQ(is_dic_que1_dirty(sys_, 2), 1);
    EXPECT_EQ(is_dic_que1_dirty(sys_, 3), 0);
    EXPECT_EQ(is_dic_que1_dirty(sys_, 7), 0);
    EXPECT_EQ(is_dic_que_dirty(sys_), 1);
    EXPECT_EQ(vq_dict_clr_dic_que(sys_, "DEEN"), 1);
    EXPECT_EQ(sys_->que0.first, nullptr);

    ASSERT_NE(load("sys_one", 1), nullptr);
    ASSERT_STREQ(dic_find(sys_, &sys_->que1, "haus", 0), "haus*N one");
    EXPECT_EQ(vq_dict_clr_dic_que(sys_, "ENDE"), 1);  // another language pair
    EXPECT_EQ(sys_->que0.first, nullptr);
    EXPECT_EQ(sys_->que1.first, nullptr);
    EXPECT_EQ(sys_->cursor1.current, nullptr);

    ASSERT_NE(load("sys_one", 1), nullptr);
    std::remove(path("sys_one").c_str());  // a vanished file counts as changed
    EXPECT_EQ(is_dic_que1_dirty(sys_, 1), 1);
    EXPECT_EQ(dic_unload(sys_, "sys_one.dic", 6), nullptr);
    EXPECT_EQ(sys_->que0.first, nullptr);
}

TEST_F(DicSystem, ClearingClosesEverything) {
    ASSERT_NE(load("sys_one", 1), nullptr);
    ASSERT_NE(load("sys_two", 2, 1), nullptr);
    ASSERT_NE(load("sys_ru", 3), nullptr);
    ASSERT_NE(dic_find(sys_, &sys_->que1, "katze", 0), nullptr);
    clr_dic_que(sys_);
    for (QUE_PAIR* q : {&sys_->que0, &sys_->que1, &sys_->que2, &sys_->que3}) {
        EXPECT_EQ(q->first, nullptr);
        EXPECT_EQ(q->last, reinterpret_cast<QUE*>(q));
    }
    EXPECT_EQ(sys_->cursor1.current, nullptr);
    EXPECT_EQ(dic_find(sys_, &sys_->que1, "katze", 0), nullptr);
    // Loading again works; the system destroys what is still loaded.
    ASSERT_NE(load("sys_one", 1), nullptr);
}
