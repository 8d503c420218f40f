#pragma once
#ifndef SOUNDMASK_UI_LAYER
#error "A widget header: only the window layer (soundmask_ui) may include it"
#endif
// A window's panel: a group of the window's controls with their handlers,
// showing what the window shows (its subject: the designer's zone) and
// keeping what the user changes there. The window knows its panels through
// this contract alone: it shows them its subject, has them apply a change
// as one step of its undo history, and resets them for a subject opened
// afresh. What a panel asks of its window goes through the Host its
// constructor takes; a panel's controls are its own.
//
//   class LinesPanel : public platform::Panel<ShownAlternate> { ... };
//   for (Panel<ShownZone>* p : panels_) p->show(shown);
namespace platform {

template <class Subject>
class Panel {
public:
    virtual ~Panel() = default;

    // The subject's view on the panel, as the window holds it now.
    virtual void show(const Subject& subject) = 0;
    // A change of the window done: what the panel holds of it applied, and
    // the change kept as one undo step by the panel that keeps the history.
    // A panel with nothing to keep does nothing.
    virtual void apply() = 0;
    // The panel as for a subject opened afresh: nothing chosen, nothing kept.
    virtual void reset() = 0;

protected:
    Panel() = default;
    Panel(const Panel&) = delete;
    Panel& operator=(const Panel&) = delete;
};

} // namespace platform
