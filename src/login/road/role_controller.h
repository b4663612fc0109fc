#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/game/game_module.h"

namespace rivod {

/// The step between the game server's door and the world: it enters the account's first role or, when there is none,
/// leaves it to the scripts to create one. The waiting indicator stays up until they take it down.
class RoleController : public GameModule {
public:
    struct RoleInfo {
        std::uint64_t id = 0;
        std::string nickname;
        /// The role's class.
        int role = 0;
    };

    static std::shared_ptr<RoleController> Instance();

    void ListRole();
    void OnListRoleResponse(std::vector<RoleInfo> roles);
    void SelectRoleToEnterGame(std::uint64_t roleId);
    void CreateRole(const std::string& nickname, int role);
    void OnCreateRoleResponse(std::uint64_t roleId) { SelectRoleToEnterGame(roleId); }
    void RemoveRole(std::uint64_t roleId);
    void OnRemoveRoleResponse(std::uint64_t roleId);

    /// Those of the last list, less the removed ones.
    const std::vector<RoleInfo>& Roles() const { return _rolelist; }

private:
    std::vector<RoleInfo> _rolelist;
};

}  // namespace rivod
