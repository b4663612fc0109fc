/*
 * Sets up login state in C++ and checks what scripts see of it: the player and guild through view
 * objects, and the login manager through its Instance and handler.
 */
#include "login/mirrors/guild.h"
#include "login/mirrors/player.h"
#include "login/road/login_manager.h"
#include "support/binding_test.h"

namespace rivod {
namespace {

using LoginBindingTest = test::BindingTest;

TEST_F(LoginBindingTest, ViewsReadTheMirrorsAndAViewOfNothingFails) {
    // 2^53 + 1 has no exact double, so the script reads the id as 2^53.
    Player::Self().Id = (std::uint64_t{1} << 53) + 1;
    Guild::Self().declaration = "Hello";
    // The guild is nil until SetGuildId gives the player one. New without an argument raises,
    // whereas New(nil) makes a view that raises once its Id is read.
    Lua(R"(
        local me = HostFramework.LuaHelper.GetMe()
        same(me.Id, 2 ^ 53)
        same(me:GetMyGuild(), nil)
        me:SetGuildId(7)
        same(me:GetMyGuild().GetDeclaration, "Hello")

        for _, name in ipairs {"LuaPlayer", "LuaGuild", "LuaActor"} do
            fails("invalid arguments to ctor method: " .. name .. ".New", _G[name].New)
        end
        same(LuaActor.New(nil).actor, nil)
        assert(not pcall(function() return LuaPlayer.New(nil).Id end))
        assert(not pcall(RoleController.New)))");
}

TEST_F(LoginBindingTest, ScriptsHearTheManagersResultsAndItsFailures) {
    const auto login = Make<LoginManager>();
    Lua("same(LoginManager.Instance, nil)");
    // Instance stays nil until frames have run.
    Frames();
    // The handler stores its result in a global because the later chunk could not see a local.
    Lua(R"(
        local login = LoginManager.Instance
        login.GameVerifiedHandler = function(success) heard = success end
        login.errorcode_verify = login.errorcode_verify
        assert(not pcall(function() login.errorcode_verify = login.errorcode_connect end))
        assert(not pcall(login.TestNativeException, login)))");
    login->OnGameVerifyRep(true);
    Lua("same(heard, true)");
}

}  // namespace
}  // namespace rivod
