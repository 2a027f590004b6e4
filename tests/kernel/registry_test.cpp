#include "kernel/registry.h"

#include <gtest/gtest.h>

namespace gorvan {
namespace {

class TestEngine : public EngineContext {};

// The registry is process-wide: every test starts and ends with it empty.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    static void Clear() {
        vq_data_free();
        for (short i = 0; i < 256; ++i) FreeHandler(static_cast<char>(0xFF), i);
        vq_comm_free_kernel();
    }
    TestEngine a, b, c;
};

TEST_F(RegistryTest, TwoRegistrationsThenAThirdWithoutEntry) {
    ASSERT_EQ(vq_data_init(2), 1);
    EXPECT_EQ(SetVQEngine(&a, 2), 0);
    EXPECT_EQ(SetVQEngine(&b, 2), 1);
    EXPECT_EQ(SetVQEngine(&c, 2), 2);
    EXPECT_EQ(VQEngine(0), &a);
    EXPECT_EQ(VQEngine(1), &b);
    EXPECT_EQ(VQEngine(2), nullptr);
    EXPECT_EQ(engine_table[0].value, 2);
    EXPECT_EQ(engine_table[0].used, 1);
    // Number 2 has no entry, so freeing it leaves it taken.
    EXPECT_EQ(FreeEngineHandler(2), 2);
    EXPECT_EQ(SetVQEngine(&c, 2), 3);
}

TEST_F(RegistryTest, FreedNumberIsGivenAgain) {
    ASSERT_EQ(vq_data_init(2), 1);
    EXPECT_EQ(SetVQEngine(&a, 2), 0);
    EXPECT_EQ(SetVQEngine(&b, 2), 1);
    EXPECT_EQ(FreeEngineHandler(0), 0);
    EXPECT_EQ(VQEngine(0), nullptr);
    EXPECT_EQ(engine_table[0].used, 0);
    EXPECT_EQ(SetVQEngine(&c, 2), 0);
    EXPECT_EQ(VQEngine(0), &c);
}

TEST_F(RegistryTest, NullEngineIsRefused) {
    EXPECT_EQ(SetVQEngine(nullptr, 2), -1);
    EXPECT_EQ(engine_table, nullptr);
}

TEST_F(RegistryTest, RegistrationCreatesTheTableWhenMissing) {
    EXPECT_EQ(SetVQEngine(&a, 2), 0);
    ASSERT_NE(engine_table, nullptr);
    EXPECT_EQ(VQEngine(0), &a);
}

TEST_F(RegistryTest, WithoutTableNothingIsFound) {
    EXPECT_EQ(VQEngine(0), nullptr);
    EXPECT_EQ(FreeEngineHandler(1), 0);
}

TEST_F(RegistryTest, InitKeepsAnExistingTable) {
    ASSERT_EQ(vq_data_init(2), 1);
    EngineHandlerEntry* first = engine_table;
    EXPECT_EQ(vq_data_init(5), 1);
    EXPECT_EQ(engine_table, first);
    vq_data_free();
    EXPECT_EQ(engine_table, nullptr);
    vq_data_free();  // nothing to free
}

TEST_F(RegistryTest, SmallTableStillHoldsEntryOne) {
    ASSERT_EQ(vq_data_init(1), 1);
    EXPECT_EQ(SetVQEngine(&a, 2), 0);
    EXPECT_EQ(SetVQEngine(&b, 2), 1);
    EXPECT_EQ(VQEngine(1), &b);
    EXPECT_EQ(vq_data_init(0), 1);  // the table exists
    vq_data_free();
    EXPECT_EQ(vq_data_init(0), 0);
}

TEST_F(RegistryTest, MasksShareTheBytes) {
    EXPECT_EQ(GetNewHandler(2), 0);
    EXPECT_EQ(GetNewHandler(1), 0);
    EXPECT_EQ(GetNewHandler(2), 1);
    EXPECT_EQ(FreeHandler(2, 0), 0);
    EXPECT_EQ(GetNewHandler(2), 0);
    EXPECT_EQ(GetNewHandler(1), 1);
}

TEST_F(RegistryTest, FreeOutOfRangeChangesNothing) {
    EXPECT_EQ(GetNewHandler(1), 0);
    EXPECT_EQ(FreeHandler(1, 300), 300);
    EXPECT_EQ(FreeHandler(1, -1), -1);
    EXPECT_EQ(GetNewHandler(1), 1);
}

TEST_F(RegistryTest, MapRunsOut) {
    CHandlerMap map;
    for (short i = 0; i < 256; ++i) ASSERT_EQ(map.Get(4), i);
    EXPECT_EQ(map.Get(4), -1);
    EXPECT_EQ(map.Get(8), 0);
    EXPECT_EQ(map.Free(4, 255), 255);
    EXPECT_EQ(map.Get(4), 255);
}

TEST_F(RegistryTest, KernelBindingIsSetAndCleared) {
    a.dics = reinterpret_cast<DictionarySystem*>(&b);  // any distinct address
    EXPECT_EQ(vq_comm_init_kernel(&a), 1);
    EXPECT_EQ(kernel_engine.engine, &a);
    EXPECT_EQ(kernel_engine.settings, &a.settings);
    EXPECT_EQ(kernel_engine.dics, a.dics);
    EXPECT_EQ(vq_comm_init_kernel(nullptr), 0);
    EXPECT_EQ(kernel_engine.engine, &a);
    vq_comm_free_kernel();
    EXPECT_EQ(kernel_engine.engine, nullptr);
    EXPECT_EQ(kernel_engine.settings, nullptr);
    EXPECT_EQ(kernel_engine.dics, nullptr);
}

}  // namespace
}  // namespace gorvan
