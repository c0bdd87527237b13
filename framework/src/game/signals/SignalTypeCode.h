#pragma once

#include <platform/core/math/VisVector_cl.h>

#include <string>

class VisTypedEngineObject_cl;

namespace QL {

class GenericSignalData;
struct GoalKeeperAction;

// The run-time type tag of a signal argument: identifiers, keys, entries and ports carry it, so a fire or a
// connect can tell an entry's argument type without RTTI. Only these nine types travel through signals.
template <class T> struct SignalTypeCode;

template <> struct SignalTypeCode<void> { static constexpr int kValue = 0; };
template <> struct SignalTypeCode<bool> { static constexpr int kValue = 1; };
template <> struct SignalTypeCode<int> { static constexpr int kValue = 2; };
template <> struct SignalTypeCode<float> { static constexpr int kValue = 3; };
template <> struct SignalTypeCode<std::string> { static constexpr int kValue = 4; };
template <> struct SignalTypeCode<VisVector_cl> { static constexpr int kValue = 5; };
template <> struct SignalTypeCode<VisTypedEngineObject_cl*> { static constexpr int kValue = 6; };
template <> struct SignalTypeCode<GenericSignalData*> { static constexpr int kValue = 7; };
template <> struct SignalTypeCode<GoalKeeperAction> { static constexpr int kValue = 8; };

// The code of a name that no SignalId has registered.
constexpr int kUnknownSignalCode = -1;

// Keeps a template argument out of deduction, so Fire<T> and the port creation take T as written and let
// the argument convert to it (a GameEntity* to VisTypedEngineObject_cl*, a literal to std::string).
template <class T> struct SignalNonDeduced { using Type = T; };
template <class T> using SignalNonDeducedT = typename SignalNonDeduced<T>::Type;

} // namespace QL
