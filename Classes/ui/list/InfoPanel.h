#pragma once

#include "Classes/Engine.h"

/// The two plates that describe a skill or an item: a heading with icon and name, and a sheet of text below it.
/// It only points to the plates, which belong to their parent.
class InfoPanel final {
public:
    InfoPanel() = default;
    InfoPanel(Node* heading, Node* sheet) : heading_(heading), sheet_(sheet) {}

    /// Adds the empty plates to the top of a list.
    static InfoPanel addAbove(Node* list);

    bool exists() const { return heading_ != nullptr; }
    void clear() const;
    /// The icon springs to `iconScale` and the texts fade in.
    void show(Node* icon, float iconScale, const std::string& name, const std::string& description) const;
    void showSpCost(int cost, float textSize, float y) const;

private:
    Node* heading_ = nullptr;
    Node* sheet_ = nullptr;
};
