// Scripts that try to take every descriptor of the process, as a hostile file server would write them.
#include <filesystem>

#include "base/files.h"
#include "script/machine/machine.h"
#include "script/sandbox/held_descriptors.h"
#include "support/open_descriptors.h"
#include "support/script_test.h"
#include "support/temp_folder.h"

namespace rivod::script {
namespace {

namespace fs = std::filesystem;

// Fills the process with files or sockets opened from Lua until one is refused, then checks how
// many were kept, what reason came back and how many descriptors the process gained. The
// constructor prepares a data folder, the libraries and the Lua helper that the tests fill with.
// Places are counted while Lua still refers to the handles, so which variable holds a table of
// them, and when it is cleared, decides each expected number.
class HeldDescriptorsTest : public test::ScriptTest {
protected:
    HeldDescriptorsTest() {
        std::filesystem::create_directories(m_folder / "data");
        // Two lines, so an iterator over them ends at its third call, which gives nil and closes
        // the file.
        base::WriteFileAtomically(m_folder / "data/lines.txt", "one\ntwo\n");
        m_state.SetFileRule(base::FileRule(m_folder / "data", {}));
        m_state.OpenNativeLibraries();
        m_state.GetMachine().sandbox.socketWaitSeconds = 0.2;
        SetGlobal("mostFiles", kMostFiles);
        SetGlobal("mostSockets", kMostSockets);
        // A refusal comes either as a raised error or as nil with a reason, so the helper goes
        // through pcall and gives both as its second result. A nil there means that all 10000
        // opens succeeded.
        Lua(R"(
            socket = require("socket.core")
            -- Opens with `open` until it is refused, keeping all; gives what it kept and the refusal.
            function fill(open)
                local kept = {}
                for i = 1, 10000 do
                    local ok, value, reason = pcall(open, i)
                    if not ok then return kept, value end
                    if not value then return kept, reason end
                    kept[i] = value
                end
                return kept, nil
            end)");
    }

    test::TempFolder m_folder;
};

TEST_F(HeldDescriptorsTest, EveryFileOpenerStopsAtTheLimitWithItsReason) {
    const int before = test::OpenDescriptors();
    // The io.output round expects one fewer, since the default input still holds a place:
    // mostFiles - 1 outputs and that input fill the room, and the next fill keeps 0. Clearing held
    // before each round leaves the previous kind's files to the collector. The global at the end
    // keeps the last files open for the count below.
    Lua(R"(
        local openers = {
            {"io.open for writing", function(i) return io.open("w" .. i, "w") end},
            {"io.open for reading", function() return io.open("lines.txt") end},
            {"io.lines", function() return io.lines("lines.txt") end},
            {"io.input", function() return io.input("lines.txt") end},
            -- The default input that io.input opened last stays open.
            {"io.output", function(i) return io.output("o" .. i) end, mostFiles - 1},
        }
        local held
        for _, opener in ipairs(openers) do
            held = nil
            local kept, reason = fill(opener[2])
            held = kept
            same(#kept, opener[3] or mostFiles)
            assert(reason and reason:find("too many open files", 1, true), opener[1] .. ": " .. tostring(reason))
        end
        -- Each kind had the whole room, since the last kind's files were collected; those held now keep it.
        same(#fill(function(i) return io.open("w" .. i, "w") end), 0)
        kept = held)");
    // Files of an earlier kind left open after collection would show here, as the difference would
    // pass one kind's worth.
    EXPECT_LE(test::OpenDescriptors() - before, kMostFiles + 2);
}

TEST_F(HeldDescriptorsTest, ClosedEndedAndDroppedFilesGiveTheirPlaceBack) {
    // Each freed place is taken again before the next refusal is expected, so the count stands
    // exactly at the limit each time. The script never calls the collector itself: the last fill
    // reaches mostFiles only if opening collects the dropped files.
    Lua(R"(
        -- An honest script that opens and closes many files is never refused.
        for i = 1, 5 * mostFiles do assert(io.open("honest", "w")):close() end
        for i = 1, 5 * mostFiles do for _ in io.lines("lines.txt") do end end

        local kept = fill(function(i) return io.open("w" .. i, "w") end)
        same(#kept, mostFiles)
        kept[1]:close()
        kept[1] = assert(io.open("again", "w"))
        same(io.open("one more", "w"), nil)
        -- Lines read to their end close their file.
        kept[2]:close()
        local lines = io.lines("lines.txt")
        same(io.open("one more", "w"), nil)
        while lines() do end
        kept[2] = assert(io.open("again", "w"))
        -- Dropped ones are collected before a refusal.
        kept = nil
        local again = fill(function(i) return io.open("w" .. i, "w") end)
        same(#again, mostFiles))");
}

TEST_F(HeldDescriptorsTest, EverySocketMakerAndAcceptStopAtTheLimit) {
    const int before = test::OpenDescriptors();
    // Port 0 lets the system choose a free port for each bind. Server and client take two places,
    // so the fill keeps mostSockets - 2. The refused connection stays pending, and once a
    // collected socket frees a place, accept takes it: three sockets are then held, which leaves
    // mostSockets - 3.
    Lua(R"(
        -- Those of no family take their descriptor when they first bind or connect.
        for _, maker in ipairs({"tcp", "tcp4", "tcp6", "udp", "udp4", "udp6"}) do
            local kept, reason = fill(function()
                local made, reason = socket[maker]()
                if maker == "tcp" and made then assert(made:bind("127.0.0.1", 0)) end
                if maker == "udp" and made then assert(made:setsockname("127.0.0.1", 0)) end
                return made, reason
            end)
            assert(#kept == mostSockets and reason and reason:find("too many sockets", 1, true),
                   maker .. ": " .. #kept .. ", " .. tostring(reason))
            kept = nil
        end

        local server = assert(socket.tcp())
        assert(server:bind("127.0.0.1", 0))
        assert(server:listen(4))
        local client = assert(socket.tcp())
        assert(client:connect(server:getsockname()))
        local kept = fill(socket.tcp)
        same(#kept, mostSockets - 2)
        local peer, reason = server:accept()
        same(peer, nil)
        assert(reason:find("too many sockets", 1, true), reason)
        -- A closed socket could connect again, so only the collector gives its place back.
        kept[1]:close()
        same(server:accept(), nil)
        kept[1] = nil
        peer = assert(server:accept())
        assert(client:send("line\n") and peer:receive("*l") == "line")
        same(socket.udp(), nil)
        kept = nil
        same(#fill(socket.udp), mostSockets - 3))");
    EXPECT_LE(test::OpenDescriptors() - before, kMostSockets + 2);
}

TEST_F(HeldDescriptorsTest, FilesAndSocketsAreCountedApart) {
    // The files are still held while the sockets are opened, so a shared count would leave the
    // sockets less than their full number.
    Lua(R"(
        local files = fill(function(i) return io.open("w" .. i, "w") end)
        local sockets = fill(socket.tcp)
        same(#files, mostFiles)
        same(#sockets, mostSockets))");
}

}  // namespace
}  // namespace rivod::script
