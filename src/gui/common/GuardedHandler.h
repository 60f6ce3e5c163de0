#pragma once

#include <functional>

class QWidget;

namespace orvel {

// No exception may leave a slot: Qt leaves one that crosses a signal's
// frame undefined. A handler of a menu item or a button runs through
// these, which show an exception it throws in the application's error box
// (the message as OrvelApplication::notify shows it, over `parent`) and
// return to the event loop as if the handler had ended.

// Calls `handler` so.
void CallGuarded(QWidget* parent, const std::function<void()>& handler) noexcept;

// `handler` of `receiver` as a slot that lets no exception out, taking the
// handler's own arguments (a signal may pass more, which Qt leaves off):
//   connect(button, &QPushButton::clicked, this, Guarded(this, &HallWindow::StartButtonClick));
template <typename Receiver, typename... Args>
auto Guarded(QWidget* parent, Receiver* receiver, void (Receiver::*handler)(Args...)) {
  return [parent, receiver, handler](Args... args) { CallGuarded(parent, [&] { (receiver->*handler)(args...); }); };
}

// The same for a window's own handler, its error boxes over the window.
template <typename Window, typename... Args>
auto Guarded(Window* window, void (Window::*handler)(Args...)) {
  return Guarded(window, window, handler);
}

}  // namespace orvel
