#pragma once

#include "game/signals/GlobalSignalId.h"
#include "game/signals/SignalId.h"

// The signal vocabulary. Global identifiers declare their signal in the global registry while statics are
// built; entity-local ones only register name and code. Construction order across files is not fixed, so no
// static initialiser outside the vocabulary files may use these objects: such code uses a SignalId of its own.

namespace QL::Signals {

// Display settings (SignalsDisplay.cpp)
extern const GlobalSignalId<void> ApplyDisplaySetting;
extern const GlobalSignalId<void> RevertDisplaySetting;
extern const GlobalSignalId<void> ToggleFullscreen;

// Application (SignalsApplication.cpp)
extern const GlobalSignalId<void> EngineDeInit;
extern const GlobalSignalId<void> EngineInit;
extern const GlobalSignalId<void> GameDeInit;
extern const GlobalSignalId<void> GameInit;
extern const GlobalSignalId<void> GameStarted;
extern const GlobalSignalId<void> LoadingDone;
extern const GlobalSignalId<void> ProfileChanged;
extern const GlobalSignalId<void> RenderDebug;
extern const GlobalSignalId<void> UpdateSceneBegin;
extern const GlobalSignalId<void> UpdateSceneFinished;
extern const GlobalSignalId<int> GameEnded;

// Engine-layer framework (SignalsFramework.cpp)
extern const GlobalSignalId<void> EnterLimbo;
extern const GlobalSignalId<void> LeaveLimbo;
extern const GlobalSignalId<int> SetRunLevel;
extern const GlobalSignalId<float> ChangeCameraFOV;
extern const GlobalSignalId<float> GameTimeFactorChanged;
extern const GlobalSignalId<std::string> GameStateChanged;
extern const GlobalSignalId<VisTypedEngineObject_cl*> ChangeCameraFocus;
extern const GlobalSignalId<VisTypedEngineObject_cl*> ChangeInputFocus;
extern const SignalId ActivateEntityCollision;    // no argument
extern const SignalId ActivateHullPhysics;        // no argument
extern const SignalId DeactivateEntityCollision;  // no argument
extern const SignalId DisableCameraInput;         // no argument
extern const SignalId DisableIdling;              // no argument
extern const SignalId DisableInput;               // no argument
extern const SignalId DisableInteractionInput;    // no argument
extern const SignalId DisableMovementInput;       // no argument
extern const SignalId DisablePhysics;             // no argument
extern const SignalId DisableRespawn;             // no argument
extern const SignalId EnableCameraInput;          // no argument
extern const SignalId EnableDefaultPhysic;        // no argument
extern const SignalId EnableIdling;               // no argument
extern const SignalId EnableInput;                // no argument
extern const SignalId EnableInteractionInput;     // no argument
extern const SignalId EnableMovementInput;        // no argument
extern const SignalId EnablePhysics;              // no argument
extern const SignalId EnableRespawn;              // no argument
extern const SignalId EnterGame;                  // no argument
extern const SignalId Hide;                       // no argument
extern const SignalId HideSelector;               // no argument
extern const SignalId Interaction;                // no argument
extern const SignalId LeaveGame;                  // no argument
extern const SignalId Linked;                     // no argument
extern const SignalId ModelChanged;               // no argument
extern const SignalId Moved;                      // no argument
extern const SignalId PhysicsUpdateBegin;         // no argument
extern const SignalId PhysicsUpdateFinished;      // no argument
extern const SignalId PreThink;                   // no argument
extern const SignalId ResetCamera;                // no argument
extern const SignalId Respawn;                    // no argument
extern const SignalId Run;                        // no argument
extern const SignalId Show;                       // no argument
extern const SignalId ShowSelector;               // no argument
extern const SignalId Stop;                       // no argument
extern const SignalId StopAllAnimations;          // no argument
extern const SignalId Think;                      // no argument
extern const SignalId TurnFinished;               // no argument
extern const SignalId TurnStop;                   // no argument
extern const SignalId Unlink;                     // no argument
extern const SignalId Unlinked;                   // no argument
extern const SignalId UpdateCharacterPhysics;     // no argument
extern const SignalId Walk;                       // no argument
extern const SignalId WalkBack;                   // no argument
extern const SignalId Crouch;                     // bool
extern const SignalId SetAnimationSpeed;          // float
extern const SignalId Turn;                       // float
extern const SignalId Turn90;                     // float
extern const SignalId Zoom;                       // float
extern const SignalId AnimationEnded;             // std::string
extern const SignalId AnimationEvent;             // std::string
extern const SignalId AnimationStarted;           // std::string
extern const SignalId BlendOutAllLayerAnimations; // std::string
extern const SignalId ChangeCameraState;          // std::string
extern const SignalId ChangeCharacterModel;       // std::string
extern const SignalId DisableRegion;              // std::string
extern const SignalId EnableRegion;               // std::string
extern const SignalId LinkTo;                     // std::string
extern const SignalId SetAnimation;               // std::string
extern const SignalId SetAnimationState;          // std::string
extern const SignalId StopAllLayerAnimations;     // std::string
extern const SignalId Align;                      // VisVector_cl
extern const SignalId ChangeCameraOffset;         // VisVector_cl
extern const SignalId FreeLook;                   // VisVector_cl
extern const SignalId OverrideMotionDelta;        // VisVector_cl
extern const SignalId Teleport;                   // VisVector_cl
extern const SignalId PressButton;                // VisTypedEngineObject_cl*
extern const SignalId Relocate;                   // VisTypedEngineObject_cl*
extern const SignalId Touch;                      // VisTypedEngineObject_cl*
extern const SignalId VirtualHit;                 // VisTypedEngineObject_cl*

// GUI (SignalsGui.cpp)
extern const GlobalSignalId<void> Any_Button;
extern const GlobalSignalId<void> Any_Key;
extern const GlobalSignalId<void> BlendToBlack;
extern const GlobalSignalId<void> BlendedIn;
extern const GlobalSignalId<void> BlendedOut;
extern const GlobalSignalId<void> BottomActionBtn;
extern const GlobalSignalId<void> HideCursor;
extern const GlobalSignalId<void> HideTooltip;
extern const GlobalSignalId<void> LeftActionBtn;
extern const GlobalSignalId<void> LeftMenuItem;
extern const GlobalSignalId<void> LeftShoulderBtn;
extern const GlobalSignalId<void> LeftTriggerBtn;
extern const GlobalSignalId<void> MouseOverItem;
extern const GlobalSignalId<void> NextMenuItem;
extern const GlobalSignalId<void> PrevMenuItem;
extern const GlobalSignalId<void> RestartRequired;
extern const GlobalSignalId<void> ReverseTab;
extern const GlobalSignalId<void> RightActionBtn;
extern const GlobalSignalId<void> RightMenuItem;
extern const GlobalSignalId<void> RightShoulderBtn;
extern const GlobalSignalId<void> RightTriggerBtn;
extern const GlobalSignalId<void> ScoreChange;
extern const GlobalSignalId<void> ShowCursor;
extern const GlobalSignalId<void> Space_Key;
extern const GlobalSignalId<void> Start_Button;
extern const GlobalSignalId<void> Tab;
extern const GlobalSignalId<void> TopActionBtn;
extern const GlobalSignalId<int> ActivateMenu;
extern const GlobalSignalId<int> SelectMenuItem;
extern const GlobalSignalId<std::string> BlendToImage;
extern const GlobalSignalId<VisTypedEngineObject_cl*> ShowTooltip;

// Game layer (SignalsGameLayer.cpp)
extern const GlobalSignalId<void> ApplyImpulseOnBall;
extern const GlobalSignalId<void> BallRelocated;
extern const GlobalSignalId<void> CheckupDone;
extern const GlobalSignalId<void> ComputeCreditsGain;
extern const GlobalSignalId<void> GameOver;
extern const GlobalSignalId<void> GameTimeEnded;
extern const GlobalSignalId<void> HideAllLabels;
extern const GlobalSignalId<void> HideMessage;
extern const GlobalSignalId<void> IntroDone;
extern const GlobalSignalId<void> LogoDone;
extern const GlobalSignalId<void> NewSong;
extern const GlobalSignalId<void> OpenLoadMenu;
extern const GlobalSignalId<void> OpenMainMenu;
extern const GlobalSignalId<void> OpenPauseMenu;
extern const GlobalSignalId<void> OpenSaveMenu;
extern const GlobalSignalId<void> OpenSettingsDialog;
extern const GlobalSignalId<void> PopCameraFocus;
extern const GlobalSignalId<void> PopGameState;
extern const GlobalSignalId<void> PopInputFocus;
extern const GlobalSignalId<void> PredictBallCollisionWithKeepersPlane;
extern const GlobalSignalId<void> PushCameraFocus;
extern const GlobalSignalId<void> PushGameState;
extern const GlobalSignalId<void> PushInputFocus;
extern const GlobalSignalId<void> QuickLoad;
extern const GlobalSignalId<void> QuickSave;
extern const GlobalSignalId<void> QuitGame;
extern const GlobalSignalId<void> SceneClicked;
extern const GlobalSignalId<void> SelectNextPlayer;
extern const GlobalSignalId<void> ShowAllLabels;
extern const GlobalSignalId<void> ShowCredits;
extern const GlobalSignalId<void> SkipAllEntitiesActions;
extern const GlobalSignalId<void> SkipTime;
extern const GlobalSignalId<void> StartDialogMode;
extern const GlobalSignalId<void> StartFlyMode;
extern const GlobalSignalId<void> StartPhysXDebugState;
extern const GlobalSignalId<void> StopDialogMode;
extern const GlobalSignalId<void> TransitionDone;
extern const GlobalSignalId<void> UpdateHUD;
extern const GlobalSignalId<void> UpdatePhysxFinish;
extern const GlobalSignalId<bool> ImpulseForceChanged;
extern const GlobalSignalId<int> JumpTime;
extern const GlobalSignalId<int> LoadGame;
extern const GlobalSignalId<int> RelocateBall;
extern const GlobalSignalId<int> ShowLetter;
extern const GlobalSignalId<int> ToggleDebugDisplay;
extern const GlobalSignalId<std::string> EditPreset;
extern const GlobalSignalId<std::string> GameTimeChanged;
extern const GlobalSignalId<std::string> GoalScored;
extern const GlobalSignalId<std::string> OpenConfirmDialog;
extern const GlobalSignalId<std::string> OpenNotifyDialog;
extern const GlobalSignalId<std::string> RelocatePlayer;
extern const GlobalSignalId<std::string> ResumeGame;
extern const GlobalSignalId<std::string> RuleViolation;
extern const GlobalSignalId<std::string> SaveGame;
extern const GlobalSignalId<std::string> ShowAttributes;
extern const GlobalSignalId<std::string> ShowMessage;
extern const GlobalSignalId<std::string> StartNewGame;
extern const GlobalSignalId<VisVector_cl> ImpulseOnBall;
extern const GlobalSignalId<VisTypedEngineObject_cl*> StartGameLogicTask;
extern const SignalId AnimStartFromJumpBlend;       // no argument
extern const SignalId Break;                        // no argument
extern const SignalId CancelAction;                 // no argument
extern const SignalId CancelAllActions;             // no argument
extern const SignalId ClearMotionQue;               // no argument
extern const SignalId CutsceneEntered;              // no argument
extern const SignalId CutsceneLeft;                 // no argument
extern const SignalId DisableAI;                    // no argument
extern const SignalId DisableAttractor;             // no argument
extern const SignalId DisableAvoidance;             // no argument
extern const SignalId DisableFSM;                   // no argument
extern const SignalId DisableInteraction;           // no argument
extern const SignalId DisableSensor;                // no argument
extern const SignalId DisableTrigger;               // no argument
extern const SignalId DropBall;                     // no argument
extern const SignalId DropItem;                     // no argument
extern const SignalId DropToFloor;                  // no argument
extern const SignalId EnableAI;                     // no argument
extern const SignalId EnableAttractor;              // no argument
extern const SignalId EnableAvoidance;              // no argument
extern const SignalId EnableFSM;                    // no argument
extern const SignalId EnableInteraction;            // no argument
extern const SignalId EnableSensor;                 // no argument
extern const SignalId EnableTrigger;                // no argument
extern const SignalId FootFloorContact;             // no argument
extern const SignalId Jump;                         // no argument
extern const SignalId JumpAndThrow;                 // no argument
extern const SignalId JumpStop;                     // no argument
extern const SignalId LandedAfterJump;              // no argument
extern const SignalId LostBall;                     // no argument
extern const SignalId MakeBallDynamic;              // no argument
extern const SignalId MakeBallKinematic;            // no argument
extern const SignalId Mounted;                      // no argument
extern const SignalId PassEnd;                      // no argument
extern const SignalId PutDown;                      // no argument
extern const SignalId SkipAction;                   // no argument
extern const SignalId SkipAllActions;               // no argument
extern const SignalId SpeedDown;                    // no argument
extern const SignalId SpeedUp;                      // no argument
extern const SignalId StartCatchBall;               // no argument
extern const SignalId StopFollowingEntity;          // no argument
extern const SignalId TakeBallEnd;                  // no argument
extern const SignalId ThrowBallBegin;               // no argument
extern const SignalId ThrowBegin;                   // no argument
extern const SignalId ThrowLoadBarCalculation;      // no argument
extern const SignalId ThrowOffTarget;               // no argument
extern const SignalId Unmount;                      // no argument
extern const SignalId Unmounted;                    // no argument
extern const SignalId KeepedBall;                   // bool
extern const SignalId GoalCountChanged;             // int
extern const SignalId SetBallFlightTimeTimePass;    // float
extern const SignalId ThrowBallRelease;             // float
extern const SignalId ThrowRelease;                 // float
extern const SignalId ChangeLabel;                  // std::string
extern const SignalId DialogStarted;                // std::string
extern const SignalId DialogStopped;                // std::string
extern const SignalId DoOpenDoor;                   // std::string
extern const SignalId DoTalkToNPC;                  // std::string
extern const SignalId DoWalkToLocator;              // std::string
extern const SignalId FindPathToLocator;            // std::string
extern const SignalId PlayerStatUpdated;            // std::string
extern const SignalId TakeItem;                     // std::string
extern const SignalId TalkTo;                       // std::string
extern const SignalId ApplyForceOnBall;             // VisVector_cl
extern const SignalId ApplyForceOnBallKmh;          // VisVector_cl
extern const SignalId FindPathToPosition;           // VisVector_cl
extern const SignalId GoToPosition;                 // VisVector_cl
extern const SignalId MoveCrossTarget;              // VisVector_cl
extern const SignalId MoveKinematicBall;            // VisVector_cl
extern const SignalId MoveTo;                       // VisVector_cl
extern const SignalId PassBallOnPoint;              // VisVector_cl
extern const SignalId PassBallOnPointUsingSpeedVec; // VisVector_cl
extern const SignalId RunTo;                        // VisVector_cl
extern const SignalId ShootBallToPoint;             // VisVector_cl
extern const SignalId StartTurningForPass;          // VisVector_cl
extern const SignalId ThrowBallToPoint;             // VisVector_cl
extern const SignalId ThrowToGoalRegion;            // VisVector_cl
extern const SignalId TurnToPosition;               // VisVector_cl
extern const SignalId DisablePlayerBallCollision;   // VisTypedEngineObject_cl*
extern const SignalId EnablePlayerBallCollision;    // VisTypedEngineObject_cl*
extern const SignalId FindPathToLocatorTask;        // VisTypedEngineObject_cl*
extern const SignalId FindPathToPositionTask;       // VisTypedEngineObject_cl*
extern const SignalId GoToTask;                     // VisTypedEngineObject_cl*
extern const SignalId Mount;                        // VisTypedEngineObject_cl*
extern const SignalId PassBegin;                    // VisTypedEngineObject_cl*
extern const SignalId PlayAnimationTask;            // VisTypedEngineObject_cl*
extern const SignalId PlayerAquiresBall;            // VisTypedEngineObject_cl*
extern const SignalId StartFollowingEntity;         // VisTypedEngineObject_cl*
extern const SignalId TakeBallBegin;                // VisTypedEngineObject_cl*
extern const SignalId TriggerEntered;               // VisTypedEngineObject_cl*
extern const SignalId TriggerLeft;                  // VisTypedEngineObject_cl*
extern const SignalId TurnToTask;                   // VisTypedEngineObject_cl*
extern const SignalId WaitForColActivation;         // VisTypedEngineObject_cl*
extern const SignalId GetFuturePos;                 // GenericSignalData*
extern const SignalId GetPhysicActor;               // GenericSignalData*
extern const SignalId InitClothComponent;           // GenericSignalData*
extern const SignalId DoGoalKeeperAction;           // GoalKeeperAction
extern const SignalId StartKeeping;                 // GoalKeeperAction

// Mini-games (SignalsMiniGames.cpp)
extern const GlobalSignalId<void> NewRound;
extern const GlobalSignalId<int> MiniGameEvent;
extern const SignalId AnimationEndData;   // VisTypedEngineObject_cl*
extern const SignalId AnimationEventData; // VisTypedEngineObject_cl*
extern const SignalId CustomPassHandling; // GenericSignalData*

// Sound (SignalsSound.cpp)
extern const GlobalSignalId<bool> ActivateInGameMusic;
extern const GlobalSignalId<float> SetMasterVolume;
extern const GlobalSignalId<float> SetMusicVolume;
extern const GlobalSignalId<float> SetSoundVolume;
extern const GlobalSignalId<float> SetVoiceVolume;
extern const GlobalSignalId<std::string> PlaySoundA;
extern const GlobalSignalId<std::string> StopSound;

// Physics contacts (SignalsPhysics.cpp)
extern const SignalId CharChar_Collision;   // no argument
extern const SignalId CharNet_collision;    // no argument
extern const SignalId CharWorld_Collision;  // no argument
extern const SignalId BallFloor_Collision;  // float
extern const SignalId BallGoal_Collision;   // float
extern const SignalId BallNet_Collision;    // float
extern const SignalId BallWall_Collision;   // float
extern const SignalId BallWorld_Collision;  // float
extern const SignalId BallKeeper_Collision; // VisTypedEngineObject_cl*
extern const SignalId BallPlayer_Collision; // VisTypedEngineObject_cl*

} // namespace QL::Signals
