/*
 * Packs in-memory Lua sources with the syntax check as the packer's callback. Bad scripts must
 * fail the pack with a message that places them, and the same sources without them must pack.
 */
#include "script/syntax_check.h"
#include "engine/assets/packer.h"
#include "support/script_test.h"

namespace rivod::script {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;

using SyntaxCheckTest = test::ScriptTest;

TEST_F(SyntaxCheckTest, ThePackerRefusesAScriptThatWouldNotCompileAndNamesBundleFileAndLine) {
    const engine::FileMap sources{
        {"bundles/lua_base/Base/Util.lua", "local M = {}\nfunction M.Add(a, b)\n  return a +\nend\nreturn M\n"},
        {"bundles/lua_base/Base/Fine.lua", "error('packing runs no script')\nreturn {}\n"},
        {"bundles/lua_panels/Panels/UI_Shop_Panel.lua", "local P = {\n"},
    };
    EXPECT_THAT([&] { engine::PackedContent(sources, &CheckSyntax); },
                ThrowsMessage<base::Error>(AllOf(HasSubstr("lua_base/Base/Util.lua:4: unexpected symbol near 'end'"),
                                                 HasSubstr("lua_panels/Panels/UI_Shop_Panel.lua:2: "),
                                                 Not(HasSubstr("Fine.lua")))));

    const std::string compiled = *Eval("string.dump(function() return 1 end)").AsString();
    EXPECT_THAT(
        [&] {
            engine::PackedContent({{"bundles/lua_base/Main.lua", compiled}}, &CheckSyntax);
        },
        ThrowsMessage<base::Error>(AllOf(HasSubstr("lua_base/Main.lua: a compiled chunk"))));

    engine::FileMap fine = sources;
    fine.erase("bundles/lua_base/Base/Util.lua");
    fine.erase("bundles/lua_panels/Panels/UI_Shop_Panel.lua");
    // One script of lua_base is left, hence one bundle.
    EXPECT_EQ(engine::PackedContent(fine, &CheckSyntax).Bundles().size(), 1);
}

}  // namespace
}  // namespace rivod::script
