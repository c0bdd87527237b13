/*
 * Defines the identifiers of the GUI signals, all of them global, with the argument type as a
 * template parameter, so no type code appears here. Pad buttons and keys have one id apiece
 * without argument, while choosing a menu or item takes an int and blending to an image takes a
 * string.
 */
#include "game/signals/Signals.h"

namespace QL::Signals {

// GUI: screen blends, cursor, menu navigation, pad and key buttons

// global, no argument
const GlobalSignalId<void> Any_Button("Any_Button");
const GlobalSignalId<void> Any_Key("Any_Key");
const GlobalSignalId<void> BlendToBlack("BlendToBlack");
// BlendedIn and BlendedOut carry no argument, so they cannot tell whether BlendToBlack or
// BlendToImage was asked for.
const GlobalSignalId<void> BlendedIn("BlendedIn");
const GlobalSignalId<void> BlendedOut("BlendedOut");
const GlobalSignalId<void> BottomActionBtn("BottomActionBtn");
const GlobalSignalId<void> HideCursor("HideCursor");
// Names no object, though ShowTooltip passes one.
const GlobalSignalId<void> HideTooltip("HideTooltip");
const GlobalSignalId<void> LeftActionBtn("LeftActionBtn");
const GlobalSignalId<void> LeftMenuItem("LeftMenuItem");
const GlobalSignalId<void> LeftShoulderBtn("LeftShoulderBtn");
const GlobalSignalId<void> LeftTriggerBtn("LeftTriggerBtn");
const GlobalSignalId<void> MouseOverItem("MouseOverItem");
const GlobalSignalId<void> NextMenuItem("NextMenuItem");
const GlobalSignalId<void> PrevMenuItem("PrevMenuItem");
const GlobalSignalId<void> RestartRequired("RestartRequired");
const GlobalSignalId<void> ReverseTab("ReverseTab");
const GlobalSignalId<void> RightActionBtn("RightActionBtn");
const GlobalSignalId<void> RightMenuItem("RightMenuItem");
const GlobalSignalId<void> RightShoulderBtn("RightShoulderBtn");
const GlobalSignalId<void> RightTriggerBtn("RightTriggerBtn");
const GlobalSignalId<void> ScoreChange("ScoreChange");
const GlobalSignalId<void> ShowCursor("ShowCursor");
const GlobalSignalId<void> Space_Key("Space_Key");
const GlobalSignalId<void> Start_Button("Start_Button");
const GlobalSignalId<void> Tab("Tab");
const GlobalSignalId<void> TopActionBtn("TopActionBtn");

// global, int
const GlobalSignalId<int> ActivateMenu("ActivateMenu");
// The int can single out an item, which the bare NextMenuItem and PrevMenuItem cannot.
const GlobalSignalId<int> SelectMenuItem("SelectMenuItem");

// global, std::string
const GlobalSignalId<std::string> BlendToImage("BlendToImage");

// global, VisTypedEngineObject_cl*
const GlobalSignalId<VisTypedEngineObject_cl*> ShowTooltip("ShowTooltip");

} // namespace QL::Signals
