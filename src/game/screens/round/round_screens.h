#pragma once

#include <string>

#include "game/model/content.h"
#include "game/screens/shell/screen.h"

namespace dolvere::screens {

// The three screens of a round: the claim with its evidence, the truth
// options of a true claim, and the round's result.
class EvidenceScreen : public Screen {
public:
    ScreenId id() const override { return ScreenId::evidence; }
    void build(ScreenContext& ctx) override;
    bool choose(ScreenContext& ctx, int index) override;
};

class TruthScreen : public Screen {
public:
    explicit TruthScreen(std::string note) : _note(std::move(note)) {}
    ScreenId id() const override { return ScreenId::truth; }
    void build(ScreenContext& ctx) override;
    bool choose(ScreenContext& ctx, int index) override;
    std::string checkpoint_detail() const override { return _note; }

private:
    void hint(ScreenContext& ctx) const;
    std::string _note;
};

class ResultScreen : public Screen {
public:
    ResultScreen(std::string message, model::Fact fact) : _message(std::move(message)), _fact(std::move(fact)) {}
    ScreenId id() const override { return ScreenId::result; }
    void build(ScreenContext& ctx) override;
    std::string checkpoint_detail() const override { return _message; }

private:
    std::string _message;
    model::Fact _fact;
};

// The backdrop of the running case.
void set_case_backdrop(ScreenContext& ctx);

}  // namespace dolvere::screens
