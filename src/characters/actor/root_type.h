/*
 * Gives the nodes of a model fixed identifiers and pairs each with its text name.
 */
#pragma once

#include "engine/core/fields.h"

namespace rivod {

// clang-format off
/// The named nodes of a character's model.
enum class RootType {
    // Values follow the order of listing, from ROOT = 0 and SOCKET_001 = 7 to COLLIDER = 29, so
    // inserting one in the middle shifts all after it.
    ROOT, BODY, SHADOW, SALARM, CHEST, CAST, HEAD, SOCKET_001, SOCKET_002, SOCKET_003, SOCKET_004, SOCKET_005,
    SOCKET_006, SOCKET_007, SOCKET_008, SOCKET_009, SOCKET_010, SOCKET_011, SOCKET_012, SOCKET_013, SOCKET_014,
    SOCKET_015, SOCKET_016, SOCKET_017, SOCKET_018, SOCKET_019, SOCKET_020, NAME_01, ROOT_BUFF, COLLIDER
};

// The parameter is unnamed because its type alone selects this overload; its value has no effect.
constexpr auto EnumNames(RootType) {
    using enum RootType;
    // The pairs are written by hand, so a new enumerator needs its own entry here to have a name.
    return engine::Names<RootType>({
        {"ROOT", ROOT}, {"BODY", BODY}, {"SHADOW", SHADOW}, {"SALARM", SALARM}, {"CHEST", CHEST}, {"CAST", CAST},
        {"HEAD", HEAD}, {"SOCKET_001", SOCKET_001}, {"SOCKET_002", SOCKET_002}, {"SOCKET_003", SOCKET_003},
        {"SOCKET_004", SOCKET_004}, {"SOCKET_005", SOCKET_005}, {"SOCKET_006", SOCKET_006},
        {"SOCKET_007", SOCKET_007}, {"SOCKET_008", SOCKET_008}, {"SOCKET_009", SOCKET_009},
        {"SOCKET_010", SOCKET_010}, {"SOCKET_011", SOCKET_011}, {"SOCKET_012", SOCKET_012},
        {"SOCKET_013", SOCKET_013}, {"SOCKET_014", SOCKET_014}, {"SOCKET_015", SOCKET_015},
        {"SOCKET_016", SOCKET_016}, {"SOCKET_017", SOCKET_017}, {"SOCKET_018", SOCKET_018},
        {"SOCKET_019", SOCKET_019}, {"SOCKET_020", SOCKET_020}, {"NAME_01", NAME_01}, {"ROOT_BUFF", ROOT_BUFF},
        {"COLLIDER", COLLIDER}});
}
// clang-format on

}  // namespace rivod
