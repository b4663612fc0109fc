/*
 * Declares the functions that add groups of sprites to an Output, and holds the outlines of shapes
 * used by more than one drawing.
 */
#pragma once

#include "output.h"
#include "paint/picture.h"

namespace rivod::art {

void AddInterfaceSprites(Output& output);
void AddGlyphs(Output& output);
void AddLettering(Output& output);
void AddIcons(Output& output);
void AddEmoji(Output& output);
void AddEffectTextures(Output& output);
void AddPortraits(Output& output);
void AddBackdrops(Output& output);

/// Shapes that icons and particles share, 96 pixels square.
inline constexpr const char* kFlameShape =
    "M50 8 C54 26 76 36 76 60 C76 78 62 88 48 88 C32 88 20 77 20 61 C20 50 26 43 31 35 C33 42 36 46 39 47 "
    "C37 32 40 18 50 8Z";
inline constexpr const char* kDropShape =
    "M48 8 C56 26 75 42 75 61 C75 77 63 88 48 88 C33 88 21 77 21 61 C21 42 40 26 48 8Z";
// The stem end is at (20, 76). The logo turns a shrunken leaf about that point, so moving it here
// means changing the logo too.
inline constexpr const char* kLeafShape = "M82 14 C86 56 64 86 20 76 C10 36 42 12 82 14Z";
inline constexpr const char* kSlashShape = "M80 10 C92 54 58 90 10 82 C48 72 74 48 80 10Z";

}  // namespace rivod::art
