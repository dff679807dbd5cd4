/*
 * Each GLFW callback finds its queue through the window's user pointer that attach sets, packs its
 * arguments into an InputEvent and pushes it. takeAll later hands the whole batch over at once.
 */
#include "app/input/InputQueue.h"

#include <GLFW/glfw3.h>

#include <utility>

namespace {

InputQueue* queueOf(GLFWwindow* window) { return static_cast<InputQueue*>(glfwGetWindowUserPointer(window)); }

// Mouse buttons and the wheel come without the cursor; it is read as they arrive.
InputEvent pointerEvent(GLFWwindow* window, InputKind kind) {
    InputEvent event;
    event.kind = kind;
    // The position is read when the callback runs during the poll, since GLFW does not deliver it
    // with these events.
    glfwGetCursorPos(window, &event.x, &event.y);
    return event;
}

// The scancode goes unused; keys are told apart by GLFW key code only.
void keyCallback(GLFWwindow* window, int key, int, int action, int modifiers) {
    queueOf(window)->push(keyEvent(key, action, modifiers));
}

void mouseButtonCallback(GLFWwindow* window, int button, int action, int modifiers) {
    InputEvent event = pointerEvent(window, InputKind::MouseButton);
    event.code = button;
    event.action = action;
    event.modifiers = modifiers;
    queueOf(window)->push(event);
}

void cursorMoveCallback(GLFWwindow* window, double cursorX, double cursorY) {
    InputEvent event;
    event.kind = InputKind::CursorMove;
    event.x = cursorX;
    event.y = cursorY;
    queueOf(window)->push(event);
}

// Only the vertical offset is kept, so a purely horizontal scroll still queues a wheel event of
// zero notches.
void scrollCallback(GLFWwindow* window, double, double yOffset) {
    InputEvent event = pointerEvent(window, InputKind::Wheel);
    event.wheelNotches = yOffset;
    queueOf(window)->push(event);
}

void focusCallback(GLFWwindow* window, int focused) {
    queueOf(window)->push(focusEvent(focused == GLFW_TRUE));
}

}  // namespace

InputQueue::~InputQueue() { detach(); }

void InputQueue::attach(GLFWwindow* window) {
    // Drops this queue's callbacks from any window it was on before.
    detach();
    attached = window;
    // The pointer is set before the callbacks here and cleared after them in detach, so an
    // installed callback always finds its queue.
    glfwSetWindowUserPointer(window, this);
    glfwSetKeyCallback(window, keyCallback);
    glfwSetMouseButtonCallback(window, mouseButtonCallback);
    glfwSetCursorPosCallback(window, cursorMoveCallback);
    glfwSetScrollCallback(window, scrollCallback);
    glfwSetWindowFocusCallback(window, focusCallback);
}

void InputQueue::detach() {
    // Another queue attached to the window since keeps its callbacks.
    if (attached == nullptr || glfwGetWindowUserPointer(attached) != this) {
        attached = nullptr;
        return;
    }
    glfwSetKeyCallback(attached, nullptr);
    glfwSetMouseButtonCallback(attached, nullptr);
    glfwSetCursorPosCallback(attached, nullptr);
    glfwSetScrollCallback(attached, nullptr);
    glfwSetWindowFocusCallback(attached, nullptr);
    glfwSetWindowUserPointer(attached, nullptr);
    attached = nullptr;
}

void InputQueue::takeAll(std::vector<InputEvent>& taken) {
    // After the swap, taken holds the queued events, and the queue keeps taken's emptied old
    // buffer.
    taken.clear();
    std::swap(taken, events);
}
