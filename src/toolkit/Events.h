#pragma once
// Event types of the toolkit's components, and Bind, which turns a handler method of a form into
// the callable that an event holds.

#include "platform/Pointer.h"

#include <cstdint>
#include <functional>

class TObject;

using TNotifyEvent = std::function<void(TObject* Sender)>;
// Pointer events: the position is in the control's coordinates.
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift,
                                       std::int32_t X, std::int32_t Y)>;
using TMouseMoveEvent =
    std::function<void(TObject* Sender, TShiftState Shift, std::int32_t X, std::int32_t Y)>;

// What closing a form does after its close handler: nothing, hide it, or (for the main form)
// end the application either way.
enum class TCloseAction { None, Hide };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

template <class TOwner, class... TArgs>
std::function<void(TArgs...)> Bind(TOwner* Owner, void (TOwner::*Handler)(TArgs...)) {
  return [Owner, Handler](TArgs... Args) { (Owner->*Handler)(std::forward<TArgs>(Args)...); };
}
