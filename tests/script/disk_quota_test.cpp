// What scripts keep in the data folder, tried by every road that they have to the disk: each road pushes past the
// quota as a hostile script would, and afterwards the folder must hold no more than the quota and the count must be
// what the folder really holds.
#include <sys/stat.h>

#include "base/disk_quota.h"
#include "base/files.h"
#include "support/script_test.h"
#include "support/temp_folder.h"

namespace rivod::script {
namespace {

namespace fs = std::filesystem;
using base::DiskQuota;

// One MiB, 1048576 bytes, small enough for a test to fill and a whole number of 4096-byte steps,
// so the scripts can work out exact limits such as quota / 4096 = 256 files.
constexpr std::uint64_t kQuota = 1 << 20;

/// What the files and folders below `folder` take by the quota's count, and in blocks of the disk, the kept folder
/// left out.
struct Held {
    std::uint64_t counted = 0;
    std::uint64_t allocated = 0;
};

// Walks the tree itself instead of asking the quota, so that the tests can compare the quota's
// running count with what is there. The top folder is not an entry of its own walk and adds
// nothing.
Held HeldBelow(const fs::path& folder, const fs::path& kept) {
    Held held;
    for (auto entry = fs::recursive_directory_iterator(folder); entry != fs::recursive_directory_iterator(); ++entry) {
        if (entry->path() == kept) {
            // Without this, skipping the entry would leave out the kept folder alone, and the walk
            // would still go down into it and add its files.
            entry.disable_recursion_pending();
            continue;
        }
        struct stat status {};
        // A symbolic link is measured as itself, not as the file it points to.
        lstat(entry->path().c_str(), &status);
        held.counted += DiskQuota::FootprintAt(entry->path());
        // st_blocks is in units of 512 bytes on Linux, whatever the block size of the file system:
        // a file that takes one 4096-byte block reports 8.
        held.allocated += static_cast<std::uint64_t>(status.st_blocks) * 512;
    }
    return held;
}

// Gives each test a data folder with a kept store inside it and a quota over the rest. The scripts
// open bare names such as "a", which land in the data folder. Tests may put another quota in place
// after the libraries are open, and it holds for the writes that follow.
class DiskQuotaTest : public test::ScriptTest {
protected:
    DiskQuotaTest() : m_data(m_folder / "data"), m_store(m_data / "store") {
        fs::create_directories(m_store);
        // The client's own files are neither counted nor refused.
        base::WriteFileAtomically(m_store / "bundle", std::string(2 * kQuota, 'b'));
        const base::FileRule rule(m_data, {m_store});
        m_quota = std::make_shared<DiskQuota>(rule, kQuota);
        m_state.SetFileRule(rule);
        m_state.SetDiskQuota(m_quota);
        m_state.OpenNativeLibraries();
        SetGlobal("root", m_data.string());
        SetGlobal("quota", static_cast<double>(kQuota));
        // `fill` counts only accepted pieces and checks that the refusal is an ordinary nil,
        // message and code, 28 being ENOSPC on Linux. With pieces of 10000 bytes, 104 fit
        // (1040000) and the next would reach 1050000, over 1048576. The bound of 10000 turns a
        // quota that never refuses into an error instead of an endless loop. `clear` knows only
        // the names listed in it, so a road that makes files under other names must extend it.
        Lua(R"(
            -- Writes pieces with `write` until it fails, and gives the bytes written.
            function fill(write, piece)
                local written = 0
                for _ = 1, 10000 do
                    local ok, reason, code = write(piece)
                    if not ok then
                        same(reason, "No space left on device")
                        same(code, 28)
                        return written
                    end
                    written = written + #piece
                end
                error("the quota never ended the writes")
            end
            function clear()
                for name in ("a b c d e f g h"):gmatch("%S+") do os.remove(name) end
                for i = 1, 400 do os.remove("many" .. i) end
            end)");
    }

    const test::TempFolder m_folder;
    // Declared after m_folder because members are initialized in this order and both paths are
    // built from it.
    const fs::path m_data, m_store;
    std::shared_ptr<DiskQuota> m_quota;
};

struct Road {
    // Shown with each failure, since all roads run inside one test.
    const char* name;
    const char* chunk;
    /// Whether the count is what the folder shows afterwards. A removed file that was held open stays counted until
    /// the folder is measured again, for it took room on the disk for as long as it was open.
    bool exact = true;
};

TEST_F(DiskQuotaTest, EveryRoadToTheDiskStopsAtTheQuota) {
    // The sizes are chosen so that a wrong count changes the outcome. Replacing: b holds 524288
    // and c 262144; after the rename, 524288 more fits only if the old b was given back, as the
    // three together make 1310720. Removed while open: a still takes 524288, so 528384 for b is
    // 4096 too many, though it would fit if the removal had freed a. The gap: one byte at 4194304
    // is refused although a sparse file would take few blocks for it.
    const Road roads[] = {
        {"many writes on one handle, and the refused one leaves nothing", R"(
            local file = assert(io.open("a", "w"))
            local written = fill(function(piece) return file:write(piece) end, ("x"):rep(10000))
            assert(written > quota * 0.9, written)
            file:close()
            same(#assert(io.open("a")):read("*a"), written))"},
        {"one write larger than the quota", R"(
            local file = assert(io.open("a", "w"))
            local ok, reason, code = file:write(("x"):rep(quota + 1))
            same(ok, nil) same(reason, "No space left on device") same(code, 28)
            file:close()
            same(assert(io.open("a")):read("*a"), ""))"},
        {"a write far past the end counts the gap", R"(
            local file = assert(io.open("a", "w"))
            file:seek("set", quota * 4)
            same(file:write("x"), nil)
            assert(file:seek("set", 1000) and file:write("x"))
            file:close())"},
        {"appending ignores where the handle stands", R"(
            local file = assert(io.open("a", "a+"))
            file:seek("set", 0)
            fill(function(piece) return file:write(piece) end, ("y"):rep(50000))
            file:close())"},
        {"many handles on one file: rewriting costs nothing, growing by any of them counts", R"(
            local first = assert(io.open("a", "w"))
            assert(first:write(("x"):rep(quota / 2)))
            local handles = {}
            for i = 1, 8 do handles[i] = assert(io.open("a", "r+")) end
            for _, handle in ipairs(handles) do assert(handle:write(("z"):rep(quota / 2))) end
            local turn = 0
            fill(function(piece)
                turn = turn % #handles + 1
                handles[turn]:seek("end")
                return handles[turn]:write(piece)
            end, ("w"):rep(30000))
            for _, handle in ipairs(handles) do handle:close() end
            first:close())"},
        {"a full buffer is written and counted at each write", R"(
            local file = assert(io.open("a", "w"))
            file:setvbuf("full", 1e9)
            fill(function(piece) return file:write(piece, piece) end, ("v"):rep(3000))
            file:close())"},
        {"numbers, and a write that fails at a later value", R"(
            local file = assert(io.open("a", "w"))
            fill(function(piece) return file:write(piece, 1.5, -1e300) end, ("n"):rep(20000))
            file:close()
            clear()
            file = assert(io.open("b", "w"))
            fails("bad argument", file.write, file, ("m"):rep(quota / 2), {})
            fill(function(piece) return file:write(piece) end, ("m"):rep(20000))
            file:close())"},
        {"the default output, by io.write and by its handle", R"(
            io.output("a")
            fill(io.write, ("o"):rep(40000))
            io.output():close()
            clear()
            io.output("b")
            fill(function(piece) return io.output():write(piece) end, ("o"):rep(40000))
            io.output():close())"},
        {"many files: each takes room before it holds a byte", R"(
            local made = 0
            for i = 1, 400 do
                local file, reason, code = io.open("many" .. i, "w")
                if not file then
                    assert(reason:find("No space left on device", 1, true), reason)
                    same(code, 28)
                    break
                end
                file:close()
                made = i
            end
            same(made, quota / 4096)
            fails("No space left on device", io.output, "many400"))"},
        {"what is emptied, removed or replaced is room again", R"(
            local file = assert(io.open("a", "w"))
            fill(function(piece) return file:write(piece) end, ("e"):rep(100000))
            file:close()
            file = assert(io.open("a", "w"))
            fill(function(piece) return file:write(piece) end, ("e"):rep(100000))
            file:close()
            assert(os.remove("a"))
            file = assert(io.open("b", "w"))
            assert(file:write(("r"):rep(quota / 2)))
            file:close()
            file = assert(io.open("c", "w"))
            same(file:write(("r"):rep(quota / 2 + 1)), nil)
            assert(file:write(("r"):rep(quota / 4)))
            file:close()
            assert(os.rename("c", "b"))
            file = assert(io.open("d", "w"))
            assert(file:write(("r"):rep(quota / 2)))
            file:close())"},
        {"a file removed while it is open keeps its room", R"(
            local held = assert(io.open("a", "w"))
            assert(held:write(("h"):rep(quota / 2)))
            assert(os.remove("a"))
            local file = assert(io.open("b", "w"))
            same(file:write(("h"):rep(quota / 2 + 4096)), nil)
            assert(held:write(("h"):rep(quota / 4)))
            file:close()
            held:close())",
         false},
        {"a file replaced while it is open keeps its room", R"(
            local file = assert(io.open("b", "w"))
            assert(file:write(("h"):rep(quota / 4)))
            file:close()
            local held = assert(io.open("c", "w"))
            assert(held:write(("h"):rep(quota / 4)))
            assert(os.rename("b", "c"))
            file = assert(io.open("d", "w"))
            same(file:write(("h"):rep(quota / 2 + 4096)), nil)
            file:close()
            held:close())",
         false},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        // A new quota counts what the folder holds now, so room still charged for a file that the
        // previous road removed while open does not carry over.
        m_quota = std::make_shared<DiskQuota>(m_quota->Rule(), kQuota);
        m_state.SetDiskQuota(m_quota);
        Lua(road.chunk);
        // Measured after the chunk has closed the handles it wrote through, so no bytes are still
        // waiting in a buffer.
        const Held held = HeldBelow(m_data, m_store);
        EXPECT_LE(held.counted, kQuota);
        // The check above relies on the quota's own footprint rule; this one asks the file system,
        // and so would notice a rule that counts too little.
        EXPECT_LE(held.allocated, kQuota);
        if (road.exact) {
            EXPECT_EQ(m_quota->Used(), held.counted);
        } else {
            // In the road that removes a while it is open, the folder shows only the empty b at
            // the end, while the 786432 bytes written to a may still be counted.
            EXPECT_GE(m_quota->Used(), held.counted);
        }
        // Runs before the next road's quota is made, which therefore starts with only the kept
        // store in the folder.
        Lua("clear()");
    }
}

TEST_F(DiskQuotaTest, WhatTheFolderHeldBeforeCountsAndReadingIsNeverRefused) {
    // 1040384 bytes, or 254 steps of 4096, leave room for exactly two more.
    base::WriteFileAtomically(m_data / "old", std::string(kQuota - 8192, 'o'));
    // Made after the old file is written, unlike the fixture's quota, so that the file is there to
    // be counted from the start.
    const auto quota = std::make_shared<DiskQuota>(base::FileRule(m_data, {m_store}), kQuota);
    m_state.SetDiskQuota(quota);
    // With 8192 bytes left, 8193 are refused whole and 8192 then fit to the last byte. The reads
    // run with the quota full, and one of them takes in twice the quota from the kept store.
    Lua(R"(
        local file = assert(io.open("a", "w"))
        same(file:write(("x"):rep(8193)), nil)
        assert(file:write(("x"):rep(8192)))
        file:close()
        same(#assert(io.open("old", "r")):read("*a"), quota - 8192)
        same(#assert(io.open("store/bundle", "rb")):read("*a"), quota * 2)
        for line in io.lines("old") do end)");
    EXPECT_EQ(quota->Used(), HeldBelow(m_data, m_store).counted);
}

TEST_F(DiskQuotaTest, WithoutAQuotaNothingIsHeld) {
    // A null quota lifts the limit: the same machine now takes a single write of 2097152 bytes.
    m_state.SetDiskQuota(nullptr);
    Lua(R"(
        local file = assert(io.open("a", "w"))
        assert(file:write(("x"):rep(quota * 2)))
        file:close())");
    // Checks the size on the disk after the close, so a write that only claimed to succeed would
    // show.
    EXPECT_EQ(fs::file_size(m_data / "a"), 2 * kQuota);
}

}  // namespace
}  // namespace rivod::script
