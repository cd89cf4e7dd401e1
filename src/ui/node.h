#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/signal.h"
#include "ui/weak.h"

namespace dolvere::ui {

class SceneTree;
class Tween;

// A node of the scene tree. Parents own their children; child order is draw
// order (later children are drawn over earlier ones). Deletion is always
// deferred to the end of the frame through queue_free(), so a callback may
// free the very node that is calling it.
class Node : public Tracked {
public:
    Node();
    ~Node() override;

    // Creates a child at the end of the child list and returns it.
    template <typename T, typename... Args>
    T& add(Args&&... args) {
        auto child = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *child;
        add_child(std::move(child));
        return ref;
    }
    Node& add_child(std::unique_ptr<Node> child);
    // Detaches a child and hands it back (reparenting); null if not a child.
    std::unique_ptr<Node> remove_child(Node& child);
    void move_child(Node& child, std::size_t index);

    // Leaves the tree at once and is deleted at the end of the frame.
    void queue_free();
    // queue_free() for every child, in order.
    void free_children();
    // True from queue_free() on, for the node and everything under it.
    bool is_queued_for_free() const { return _queued_for_free; }

    Node* parent() const { return _parent; }
    const std::vector<std::unique_ptr<Node>>& children() const { return _children; }
    std::size_t child_count() const { return _children.size(); }
    Node& child(std::size_t i) const { return *_children[i]; }
    std::size_t depth() const;
    bool is_ancestor_of(const Node& other) const;

    SceneTree* tree() const { return _tree; }
    bool is_inside_tree() const { return _tree != nullptr; }

    std::string name;

    // Per-frame update with the scaled frame time. Only nodes that asked for
    // it get it, so an idle tree does no work and the platform may sleep.
    void set_process(bool enabled);
    bool is_processing() const { return _processing; }

    // Property animations owned by this node; they die with it. A finished or
    // stopped tween is deleted: keep a Weak<Tween> to refer to it later.
    Tween& create_tween();
    void step_tweens(double scaled_dt, double real_dt);
    bool has_running_tweens() const;

    Signal<> on_entered_tree;
    Signal<> on_exiting_tree;

protected:
    // Notifications for subclasses; the public callbacks run after them.
    virtual void entered_tree() {}
    virtual void exiting_tree() {}
    virtual void update(double /*dt*/) {}
    // A direct child was added or removed.
    virtual void child_added(Node& /*child*/) {}
    virtual void child_removed(Node& /*child*/) {}
    virtual void child_moved() {}

private:
    friend class SceneTree;
    void propagate_enter(SceneTree& tree);
    void propagate_exit();
    void mark_freed();

    Node* _parent = nullptr;
    SceneTree* _tree = nullptr;
    std::vector<std::unique_ptr<Node>> _children;
    std::vector<std::unique_ptr<Tween>> _tweens;
    bool _processing = false;
    bool _queued_for_free = false;
};

// Reports a toolkit call that found nothing to act on (a child that is not
// there, a control of another tree): logged once per call in debug builds.
void report_misuse(std::string_view call);

}  // namespace dolvere::ui
