#pragma once
// Event types of the toolkit's components, and Bind, which turns a handler method of a form into
// the callable that an event holds.

#include <functional>

class TObject;

using TNotifyEvent = std::function<void(TObject* Sender)>;

// What closing a form does after its close handler: nothing, hide it, or (for the main form)
// end the application either way.
enum class TCloseAction { None, Hide };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

template <class TOwner, class... TArgs>
std::function<void(TArgs...)> Bind(TOwner* Owner, void (TOwner::*Handler)(TArgs...)) {
  return [Owner, Handler](TArgs... Args) { (Owner->*Handler)(std::forward<TArgs>(Args)...); };
}
