/*
 * Composes the large background scenes and the small character portraits, and hands them to the
 * output. A scene starts as a painted sky, gets its models drawn over it by DrawSnapshot, and may
 * be tinted afterwards. AddBackdrops draws and encodes the scenes on separate threads, then adds
 * the files from its own thread. AddPortraits works through its table in turn, framing one head at
 * a time.
 */
#include <future>

#include "chance.h"
#include "models/actor.h"
#include "models/world.h"
#include "pictures/pictures.h"
#include "shape/snapshot.h"

namespace rivod::art {

namespace {

constexpr int kWidth = 1334;
constexpr int kHeight = 750;

Picture Sky(Color top, Color horizon) {
    // The horizon colour is reached at v = 1 / 2.4, about row 312 of 750, and stays the same below
    // that.
    return Picture(kWidth, kHeight).Shade([=](float, float v) { return top.Mix(horizon, std::min(2.4f * v, 1.f)); });
}

void DrawClouds(Picture& sky, Color color) {
    // Built around the origin because Scaled works about the origin, so a smaller cloud can be
    // scaled first and then moved to its place.
    const Path cloud = RoundRect(-110, 0, 220, 44, 22) + Circle(-35, 0, 38) + Circle(25, -6, 46);
    // One Fill for the three clouds blends a pixel once at most. Separate fills would lay a
    // translucent colour twice where parts overlap.
    sky.Fill(cloud.Moved(190, 110) + cloud.Scaled(0.6f).Moved(560, 60) + cloud.Scaled(0.85f).Moved(1130, 85), color);
}

/// An actor caught in a clip. With a yaw of 0 it faces the cameras here, which look along +z.
Mesh Cast(const Model& actor, const char* clip, float progress, float x, float z, float yaw) {
    // The yaw is added to a half turn, so -25 becomes 155 degrees. Actors are put 0.04 higher than
    // the things that Placed sets down.
    return actor.Posed(clip, progress).Turned(0, 180 + yaw, 0).At(x, 0.04f, z);
}

// Uses the same half turn as Cast, so a yaw means the same for props and actors.
Mesh Placed(const Mesh& mesh, float x, float z, float yaw = 0) {
    return mesh.Turned(0, 180 + yaw, 0).At(x, 0, z);
}

/// The middle is left calm, for the login panel.
Picture Village() {
    // Serves as both the end of the sky's gradient and the haze below, so the land and the sky
    // keep matching when it changes.
    const Color horizon = 0xdff3f7;
    Picture picture = Sky(0x62b8ee, horizon);
    DrawClouds(picture, kWhite.Alpha(0.9f));
    const Mesh town = MeadowScenery() + Plaza() + DirtPath().At(0, 0, 9).Repeated(2, {0, 0, 6}) +
                      Placed(Fountain(), 0, 6) + Placed(GuildHall(), 0, 20) + Placed(House(kRed), -9.5f, 9, -35) +
                      Placed(House(kTeal), 10.5f, 11, 30) + Placed(Windmill().AtRest(), -21, 21, -30) +
                      Placed(Stall(), 7.4f, 4, 40) + Placed(RoundTree(kPink), -9.8f, 2) + Placed(Lamp(), -4.6f, 5.5f) +
                      Placed(Lamp(), 4.6f, 7) + Placed(Flowers(), -5, -5.4f) + Placed(Barrel(), 8.4f, 1.6f) +
                      Placed(Airship(), 19, 40, 70).At(0, 10, 0);
    // The actors stand at x = -2.5 or less and 2.7 or more, which leaves the gap in the middle
    // free. The camera sits at z = -11.5 and looks towards 0, so a smaller z is nearer to it.
    const Mesh cast = Cast(Hero(), "_Wave_01", 0.1f, -3.7f, -3.4f, -25) +
                      Cast(Emberfox(), "_Idle_01", 0.1f, -2.5f, -4.3f, -35) +
                      Cast(Sproutle(), "_Idle_01", 0, 2.7f, -4.2f, 38) +
                      Cast(Puddlet(), "_Run_01", 0.5f, 4.1f, -3.2f, 28) + Cast(Merchant(), "_Idle_01", 0, 5.4f, 3, 25);
    // Drawn after the sky and the clouds, which would otherwise be painted over the models.
    DrawSnapshot(picture, town + cast,
                 {.eye = {0, 2.8f, -11.5f},
                  .target = {0, 2.3f, 0},
                  .fieldOfView = 44,
                  .towardsSun = {0.55f, 0.75f, -0.5f},
                  .haze = horizon.Alpha(0.75f)});
    return picture;
}

Picture Meadow() {
    const Color horizon = 0xe6f5ec;
    Picture picture = Sky(0x6cc0f0, horizon);
    DrawClouds(picture, kWhite.Alpha(0.9f));
    // Turned comes after Repeated, so the row of path pieces turns as a whole. The actors' yaws of
    // 50 to 55 roughly follow its 62 degrees.
    const Mesh land = MeadowScenery() + DirtPath().At(0, 0, -18).Repeated(7, {0, 0, 6}).Turned(0, 62, 0) +
                      Placed(Windmill().AtRest(), 8, 17, 20) + Placed(Fence().Repeated(5, {2, 0, 0}), 3, 4.2f, -28) +
                      Placed(RoundTree(kLeaf), -7.5f, 5) + Placed(Signpost(), 4.6f, 0, 15) +
                      Placed(Mushroom(), -4.6f, 1.2f) + Placed(Flowers(), 2.5f, -2.5f) + Placed(Bush(), 5.2f, -0.6f) +
                      Placed(GrassTuft(), 1, -3);
    // The clips are caught at different points, so the group doesn't run in step.
    const Mesh cast =
        Cast(Hero(), "_Run_01", 0.25f, 0.2f, 0.1f, 55) + Cast(Emberfox(), "_Run_01", 0.75f, -1.8f, -1.1f, 55) +
        Cast(Puddlet(), "_Run_01", 0.5f, 1.9f, 0.9f, 50) + Cast(Sproutle(), "_Run_01", 0.25f, 3.4f, 2, 55);
    DrawSnapshot(picture, land + cast,
                 {.eye = {0, 2.1f, -8.5f},
                  .target = {0, 1.5f, 0},
                  .fieldOfView = 42,
                  .towardsSun = {-0.5f, 0.75f, -0.55f},
                  .haze = horizon.Alpha(0.75f)});
    return picture;
}

Picture Dusk() {
    const Color horizon = 0xffcf9a;
    Picture picture = Sky(0x8a6fc0, horizon);
    // The wide, faint disc goes down first as a glow, then the opaque sun covers its middle. The
    // clouds follow, so they can pass in front of the sun.
    picture.Fill(Circle(930, 270, 105), kCream.Alpha(0.25f)).Fill(Circle(930, 270, 72), kCream);
    DrawClouds(picture, kPink.Alpha(0.7f));
    // Kept apart from the sea so that the island, with its props and actors, can be shifted by
    // -1.5 below while the sea and the distant land stay put.
    const Mesh isle = Island(4.6f) + Placed(PalmTree(), -3, 1.5f, 10) +
                      Placed(PalmTree(), -1.8f, 3.8f, 200).Scaled(0.85f) + Placed(Chest().AtRest(), 2.4f, -1.2f, 25) +
                      Placed(Rock(), -3.4f, -1.4f) + Placed(Bush(), 0.8f, 2.8f) +
                      Cast(Hero(), "_Won_01", 1, 0.6f, -2, -15) + Cast(Puddlet(), "_Won_01", 0.3f, -1.1f, -2.4f, -15);
    const Mesh sea = Water().At(0, -0.5f, 60) + Placed(Boat(), 9, 6, 60).At(0, -0.6f, 0) + Placed(Mountain(), -28, 55) +
                     Placed(Hill(), -16, 48).At(0, -1, 0) + Placed(BigRock(), 7, 22).At(0, -1, 0);
    DrawSnapshot(picture, isle.At(-1.5f, 0, 0) + sea,
                 {.eye = {0, 2.7f, -13},
                  .target = {0, 1.9f, 0},
                  .fieldOfView = 38,
                  .towardsSun = {0.8f, 0.45f, -0.25f},
                  .sunlight = {0.68f, 0.42f, 0.14f, 1},
                  .ambient = {0.68f, 0.58f, 0.72f, 1},
                  .haze = horizon,
                  .hazeDistance = 110});
    return picture;
}

Picture Night() {
    const Color horizon = 0x47609c;
    Picture picture = Sky(0x141c3c, horizon);
    Chance chance(7);
    Path stars;
    for (int i = 0; i < 70; ++i) {
        // Braces evaluate x before y, so the random numbers are used in a fixed order. Another
        // draw added in between would change the stars that follow.
        const Point at{chance.Between(0, kWidth), chance.Between(0, 230)};
        const float size = chance.Between(2, 6);
        // The stars are gathered into one path, so the sky is rasterised once for them and not 70
        // times. They end at row 230, above the horizon colour at about row 312.
        stars = stars + Star(at.x, at.y, size, size / 3, 4);
    }
    picture.Fill(stars, kCream).Fill(Circle(1040, 95, 70), kCream.Alpha(0.1f)).Fill(Circle(1040, 95, 46), kCream);
    const Mesh camp =
        MeadowScenery() + Placed(Tent(), -4, 3.5f, -30) + Placed(Tower(), 9, 18, 20) + Placed(PineTree(), 6.5f, 4) +
        Placed(Crystal(), 4.4f, 0.5f) + Placed(Crate(), -5, 0.4f, 20) + Placed(Campfire(), 0, -0.5f) +
        Cast(Elder(), "_Idle_01", 0, 1.6f, 0.9f, 35) + Cast(Hero(), "_Idle_01", 0, -1.5f, 0.8f, -35) +
        Cast(Emberfox(), "_Idle_01", 0.1f, -2.3f, -1, -65) + Cast(Sproutle(), "_Idle_01", 0, 2.4f, -0.9f, 60);
    // The lamp sits one unit up and slightly nearer the camera than the campfire, which is at z =
    // -0.5. Its red of 1.7 goes beyond the usual range of a channel.
    DrawSnapshot(picture, camp,
                 {.eye = {0, 2.1f, -8.5f},
                  .target = {0, 1.6f, 0},
                  .fieldOfView = 42,
                  .towardsSun = {0.4f, 0.7f, -0.6f},
                  .sunlight = {0.25f, 0.27f, 0.3f, 1},
                  .ambient = {0.26f, 0.3f, 0.54f, 1},
                  .lampPosition = {0, 1, -1.1f},
                  .lamplight = {1.7f, 0.85f, 0.1f, 1},
                  .haze = horizon.Alpha(0.8f)});
    // Lays the fire's glow over the finished scene, actors included, so it must come last. The
    // factor 1.3 makes up for part of the picture's width: a distance of 0.1 is about 103 pixels
    // sideways and 75 up or down, where the alpha has dropped from 0.4 to about 0.16.
    return picture.Shade([](float u, float v) {
        const float distance = std::hypot((u - 0.5f) * 1.3f, v - 0.69f);
        return kOrange.Lighter(0.3f).Alpha(0.4f * std::exp(-distance * distance * 90));
    });
}

}  // namespace

void AddBackdrops(Output& output) {
    const std::pair<Picture (*)(), std::vector<std::string>> backdrops[] = {
        {Village, {"builtin:UIPrefab/Loa_BackPage_01"}},
        {Meadow, {"builtin:LoadingImg/a_0", "art_backdrops:meadow"}},
        {Dusk, {"builtin:LoadingImg/a_1", "art_backdrops:dusk"}},
        {Night, {"builtin:LoadingImg/a_2", "art_backdrops:night"}}};

    std::vector<std::future<std::string>> files;
    for (const auto& backdrop : backdrops) {
        // The function pointer is copied into the task. Encoding runs there too, so it is also
        // done in parallel.
        files.push_back(std::async(std::launch::async, [draw = backdrop.first] { return draw().EncodePng(); }));
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        // Waits for the scene and rethrows what its thread threw. The futures are in the table's
        // order, so i finds the matching names, and a scene with two names is encoded once.
        const std::string png = files[i].get();
        for (const std::string& name : backdrops[i].second) output.AddFile(name + ".png", png);
    }
}

void AddPortraits(Output& output) {
    const struct {
        const char* name;
        Model actor;
        Color background;
        // The point the camera aims at, which has to suit the height of the actor's head.
        Vec3 face;
    } portraits[] = {{"hero", Hero(), kGold, {0, 1.3f, 0}},
                     {"elder", Elder(), kTeal, {0, 1.34f, 0}},
                     {"merchant", Merchant(), kPink, {0, 1.3f, 0}},
                     {"guard", Guard(), kBlue, {0, 1.33f, 0}},
                     {"emberfox", Emberfox(), kPurple, {0, 0.8f, 0.3f}},
                     {"sproutle", Sproutle(), kOrange, {0, 0.68f, 0.3f}},
                     {"puddlet", Puddlet(), kGreen, {0, 0.6f, 0}}};

    // The outline drawn on this frame is 4 wide and reaches 2 pixels beyond it, which leaves a
    // clear pixel at the border.
    const Path frame = RoundRect(3, 3, 122, 122, 22);
    for (const auto& [name, actor, background, face] : portraits) {
        Picture picture(128, 128);
        picture.Fill(frame, Paint(background.Lighter(0.6f), background.Lighter(0.15f)));
        // The camera keeps the same offset from the face, about 3.4 units, so the heads are shown
        // at one scale. It stands on the +z side here, so the actor needs no half turn as in Cast.
        DrawSnapshot(picture, actor.Posed("_Idle_01", 0),
                     {.eye = face + Vec3(1.1f, 0.35f, 3.2f),
                      .target = face,
                      .fieldOfView = 21,
                      .towardsSun = {0.2f, 0.5f, 0.85f},
                      .shadowRange = 4});
        // Crop removes what the model drew outside the frame. Stroking before it would lose the
        // outer half of the line.
        output.AddSprite(std::string("art_icons:head_") + name, picture.Crop(frame).Stroke(frame, 4, kInk));
    }
}

}  // namespace rivod::art
