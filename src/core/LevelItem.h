// LevelItem: the root component of every level template and the base of the level root classes; the
// contract between a level and the level flow.
#pragma once

#include "core/GameMode.h"
#include "platform/scene/Component.h"

namespace lb {

class Camera;
class Canvas;
class Image;
class InputHandler;
class LevelIdentify;
class RectTransform;

/// A level reports; it never drives. Its root class, or any component of the level through Of(this), gives
/// its verdict with Win, Lose or RunWinSequence, and reads what it needs of the game through the static
/// accessors below; level code never reaches the flow controller or the screens itself.
class LevelItem : public Component {
public:
    LB_OBJECT(LevelItem, Component)
    static void Reflect(FieldsOf<LevelItem>& f);

    /// For levels played by touching the scene; may be empty.
    Ref<InputHandler> inputHandler;
    /// The level's own canvas; may be empty.
    Ref<Canvas> canvas;
    /// Its colour becomes the game screen's background colour, and it fills the whole screen (the strips
    /// beside the play area on a wide one); may be empty.
    Ref<Image> imgBg;
    /// Looked up on the same object the first time CheckLevel needs it, when empty.
    Ref<LevelIdentify> identify;
    /// Built from widgets: each live copy sits under the main canvas's level node at scale 1.
    bool isUiGame = false;
    /// The area the level's dragged items stay within; empty: the game's, between the game screen's bars
    /// (for a level built from widgets).
    Ref<RectTransform> playArea;

    /// Called once per live copy, right after it is made and before it is shown. Subclasses call the
    /// base first: it initialises the input handler and switches its input on, gives the level's own
    /// canvas the UI camera, and gives the game screen the colour of the level's background.
    virtual void OnInit();
    /// The level's start signal (after drawing or cutting). The base does nothing.
    virtual void StartLevel() {}

    bool CheckLevel(GameMode gameMode, int level);
    void SetActiveInput(bool isActive);

    /// The level copy `part` belongs to: the LevelItem on its object or the nearest one above it; null for
    /// a component outside every level.
    static LevelItem* Of(const Component* part);

    /// The verdicts, one pair for every level family. A verdict belongs to this copy, the level run that
    /// gave it: the flow controller takes it only while this copy is the one being played, so one that
    /// arrives after the copy was restarted, left or replaced (a late pulse, timed task or physics report)
    /// does nothing. Only the first verdict of a copy counts.
    void Win();
    void Lose();
    /// The win sequence: blocks the game screen's buttons, pulses its done mark, then Win() when the pulse
    /// ends (at once when there is no done mark).
    void RunWinSequence();

    /// The area this level's dragged items stay within: playArea, or else, for a level built from widgets,
    /// the game's; null for none.
    const RectTransform* PlayArea() const;

    /// What a level reads of the game: the mode being played, the main canvas (its scale factor turns
    /// pointer movement into canvas units) and the camera that draws the user interface. Null without a
    /// flow controller.
    static GameMode PlayedMode();
    static Canvas* MainCanvas();
    static Camera* UiCamera();
};

}  // namespace lb
