/*
 * Checks the accounting of memory against a limit of 1000 bytes: who is charged, when a request is
 * refused, and how bytes are given back. Scoped objects switch charging on or off for the code
 * below them, and a Charge holds its bytes until it is released or destroyed.
 */
#include "engine/core/host_memory.h"

#include <gtest/gtest.h>

#include "base/error.h"

namespace rivod::engine {
namespace {

class HostMemoryTest : public testing::Test {
protected:
    HostMemoryTest() : m_before(HostMemory::Used()) { HostMemory::SetLimit(1000); }
    // The limit is shared by the whole process, so it must not outlast the test.
    ~HostMemoryTest() override { HostMemory::SetLimit(0); }

    std::size_t Charged() const { return HostMemory::Used() - m_before; }

    std::size_t m_before;
};

TEST_F(HostMemoryTest, OnlyAScriptsCallIsCharged) {
    EXPECT_EQ(HostMemory::Take(5000).Bytes(), 0);
    const HostMemory::Charging charging(true);
    {
        const HostMemory::Uncharged own;
        EXPECT_EQ(HostMemory::Take(5000).Bytes(), 0);
    }
    // An inactive scope doesn't switch off the active one around it, so the next 400 bytes are
    // charged. That temporary Charge dies with its statement, which brings the sum back to 0.
    const HostMemory::Charging inactive(false);
    EXPECT_EQ(HostMemory::Take(400).Bytes(), 400);
    EXPECT_EQ(Charged(), 0u);
}

TEST_F(HostMemoryTest, ACreationPastTheLimitIsRefusedAndWhatGoesIsGivenBack) {
    const HostMemory::Charging charging(true);
    HostMemory::Charge first = HostMemory::Take(600);
    // 600 + 401 is one byte over, while 600 + 400 below fills the limit exactly. Neither refusal
    // may change the sum.
    EXPECT_THROW(HostMemory::Take(401), base::Error);
    EXPECT_THROW(HostMemory::Require(401), base::Error);
    EXPECT_EQ(Charged(), 600u);
    HostMemory::Charge second = HostMemory::Take(400);
    EXPECT_EQ(Charged(), 1000u);

    // Moving hands the bytes over, so the emptied Charge gives nothing back and the sum stays.
    HostMemory::Charge moved = std::move(first);
    first = std::move(moved);
    EXPECT_EQ(Charged(), 1000u);
    first.ShrinkTo(100);
    EXPECT_EQ(Charged(), 500u);
    second = {};
    first.Release();
    EXPECT_EQ(Charged(), 0u);
    try {
        HostMemory::Take(std::size_t{1} << 62);
        ADD_FAILURE() << "a charge past any limit was taken";
    } catch (const base::Error& error) {
        EXPECT_STREQ(error.what(), "not enough memory");
    }
}

TEST_F(HostMemoryTest, ARefusalIsToldToTheCallThatMetItAndToNoOuterOne) {
    bool outerRefused = false;
    bool innerRefused = false;
    const HostMemory::Charging outer(true, &outerRefused);
    const HostMemory::Charge kept = HostMemory::Take(900);
    {
        const HostMemory::Charging inner(true, &innerRefused);
        // 900 + 200 passes 1000. The refusal marks the flag of the innermost scope, and the outer
        // flag is set only by the later Require, when the inner scope has ended.
        EXPECT_THROW(HostMemory::Take(200), base::Error);
    }
    EXPECT_TRUE(innerRefused);
    EXPECT_FALSE(outerRefused);
    EXPECT_THROW(HostMemory::Require(200), base::Error);
    EXPECT_TRUE(outerRefused);
    EXPECT_EQ(Charged(), 900u);
}

}  // namespace
}  // namespace rivod::engine
