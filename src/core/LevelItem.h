// LevelItem: the root component of every level template and the base of the level root classes; the
// contract between a level and the level flow.
#pragma once

#include "core/GameMode.h"
#include "platform/scene/Component.h"

namespace lb {

class Canvas;
class Image;
class InputHandler;
class LevelIdentify;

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

    /// Called once per live copy, right after it is made and before it is shown. Subclasses call the
    /// base first: it initialises the input handler and switches its input on, gives the level's own
    /// canvas the UI camera, and gives the game screen the colour of the level's background.
    virtual void OnInit();
    /// The level's start signal (after drawing or cutting). The base does nothing.
    virtual void StartLevel() {}

    bool CheckLevel(GameMode gameMode, int level);
    void SetActiveInput(bool isActive);
};

}  // namespace lb
