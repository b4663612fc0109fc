#pragma once

#include <string>

#include "engine/core/scene_object.h"
#include "widgets/carousels/scroll_view_item.h"

namespace rivod {

class TLPanRecognizer;
class TLTapRecognizer;

/// A carousel of its children in the 3D scene, each with a renderer and a collider. A swipe moves every item to its
/// neighbour's place, and the item nearest to the main camera is the centre.
class EnhancedScrollView : public engine::Component {
public:
    using Item = engine::Handle<engine::SceneObject>;

    static void Describe(engine::Fields<EnhancedScrollView>& fields);

    /// Makes a ring of the children of these names, and turns one of them to the centre. A name without a child leaves
    /// the carousel unable to slide. Throws Error for an index outside the names.
    void InitScroll(const std::vector<std::string>& childNames, int defaultIndex = 0);
    void SetCanSlide(bool canSlide) { m_canSlide = canSlide; }
    /// Ignored during a slide.
    void StartSliding(SlideType type);

    /// Also brings centerIndex up to date. Empty without items or a main camera.
    Item GetCenterObj();
    void ShowColliders() { SetCollidersEnabled(true); }
    void HideColliders() { SetCollidersEnabled(false); }
    /// Sets "_Gray" of a child's material. Throws Error when there is no such child.
    void SetPageGrayState(const std::string& pageName, bool gray);

    /// The centimetres that make a swipe; read when the component is enabled.
    float dragOffset = 3;
    /// Unscaled seconds from the start of a slide to the news of its end.
    float playTime = 0.3f;
    int centerIndex = -1;
    /// Gets the centre, whether the slide has ended or is only starting, and the centre's index.
    base::Action<Item, bool, int> CenterFunc;
    /// Gets the centre when it is tapped.
    base::Action<Item> ClickFunc;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    Item FindChild(const std::string& name) const;
    bool BuildRing(const std::vector<std::string>& childNames);
    void TurnTo(int index);
    void TellOfCenter(bool settled);
    void SetCollidersEnabled(bool enabled);
    void OnPan(TLPanRecognizer&) { m_swiping = true; }
    void OnPanComplete(TLPanRecognizer& pan);
    void OnTap(TLTapRecognizer& tap);

    float m_tapMaxDuration = 0.5f;
    float m_tapMaxDeltaMovement = 5;

    std::vector<engine::Handle<ScrollViewItem>> m_items;
    std::shared_ptr<TLTapRecognizer> m_tap;
    std::shared_ptr<TLPanRecognizer> m_pan;
    bool m_canSlide = false;
    bool m_sliding = false;
    bool m_swiping = false;
    float m_usedTime = 0;
};

}  // namespace rivod
