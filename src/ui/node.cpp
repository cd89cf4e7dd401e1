#include "ui/node.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "core/log.h"

#include "ui/scene_tree.h"
#include "ui/tween.h"

namespace dolvere::ui {

Node::Node() = default;

Node::~Node() {
    // Children go first, deepest first, while their parent still exists.
    while (!_children.empty()) _children.pop_back();
    if (_processing && _tree) SceneTree::NodeCalls::processing_changed(*_tree, false);
}

Node& Node::add_child(std::unique_ptr<Node> child) {
    assert(child && child->_parent == nullptr);
    Node& ref = *child;
    ref._parent = this;
    _children.push_back(std::move(child));
    child_added(ref);
    if (_tree) ref.propagate_enter(*_tree);
    return ref;
}

void report_misuse([[maybe_unused]] std::string_view call) {
#ifndef NDEBUG
    // Silently doing nothing would hide the caller's mistake; once per call
    // is enough to find it.
    log_warning_once(std::string("misuse ") + std::string(call),
                     std::string(call) + " on a node that is not there: nothing done");
#endif
}

std::unique_ptr<Node> Node::remove_child(Node& child) {
    auto it = std::find_if(_children.begin(), _children.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == _children.end()) {
        report_misuse("remove_child");
        return nullptr;
    }
    if (child._tree) child.propagate_exit();
    std::unique_ptr<Node> owned = std::move(*it);
    _children.erase(it);
    owned->_parent = nullptr;
    child_removed(*owned);
    return owned;
}

void Node::move_child(Node& child, std::size_t index) {
    auto it = std::find_if(_children.begin(), _children.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == _children.end()) {
        report_misuse("move_child");
        return;
    }
    std::unique_ptr<Node> owned = std::move(*it);
    _children.erase(it);
    index = std::min(index, _children.size());
    _children.insert(_children.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
    child_moved();
}

void Node::queue_free() {
    if (_queued_for_free) return;
    if (!_parent) {
        // A node nobody owns in a tree (the root, or one held by the caller)
        // is the caller's to delete.
        return;
    }
    mark_freed();
    SceneTree* tree = _tree;
    std::unique_ptr<Node> owned = _parent->remove_child(*this);
    // Outside a tree there is no frame to wait for and no callback running
    // from it: delete at once.
    if (tree) SceneTree::NodeCalls::adopt_freed(*tree, std::move(owned));
}

void Node::mark_freed() {
    _queued_for_free = true;
    for (auto& child : _children) child->mark_freed();
}

void Node::free_children() {
    while (!_children.empty()) _children.back()->queue_free();
}

std::size_t Node::depth() const {
    std::size_t d = 0;
    for (const Node* n = _parent; n; n = n->_parent) ++d;
    return d;
}

bool Node::is_ancestor_of(const Node& other) const {
    for (const Node* n = other._parent; n; n = n->_parent)
        if (n == this) return true;
    return false;
}

void Node::set_process(bool enabled) {
    if (enabled == _processing) return;
    _processing = enabled;
    if (_tree) SceneTree::NodeCalls::processing_changed(*_tree, enabled);
}

Tween& Node::create_tween() {
    _tweens.push_back(std::make_unique<Tween>());
    return *_tweens.back();
}

void Node::step_tweens(double scaled_dt, double real_dt) {
    // Indexes: a tween's callback may create another tween on this node.
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        Tween& t = *_tweens[i];
        t.step(t.ignores_time_scale() ? real_dt : scaled_dt);
    }
    std::erase_if(_tweens, [](const auto& t) { return !t->is_running(); });
}

bool Node::has_running_tweens() const {
    return std::any_of(_tweens.begin(), _tweens.end(), [](const auto& t) { return t->is_running(); });
}

void Node::propagate_enter(SceneTree& tree) {
    _tree = &tree;
    if (_processing) SceneTree::NodeCalls::processing_changed(tree, true);
    entered_tree();
    if (on_entered_tree) on_entered_tree();
    // Indexes: an enter callback may add children.
    for (std::size_t i = 0; i < _children.size(); ++i)
        if (!_children[i]->_tree) _children[i]->propagate_enter(tree);
}

void Node::propagate_exit() {
    for (std::size_t i = _children.size(); i-- > 0;)
        if (_children[i]->_tree) _children[i]->propagate_exit();
    exiting_tree();
    if (on_exiting_tree) on_exiting_tree();
    if (_tree) {
        SceneTree::NodeCalls::node_exiting(*_tree, *this);
        if (_processing) SceneTree::NodeCalls::processing_changed(*_tree, false);
    }
    _tree = nullptr;
}

}  // namespace dolvere::ui
