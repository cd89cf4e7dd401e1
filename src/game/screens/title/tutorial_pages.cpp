/*
 * Builds the three pages that explain the rules, putting figures from the rule sets into the
 * French text, so that those figures follow a change of the rules. tutorial_pages() is the way in:
 * its first call has make_pages() assemble the strings, and later calls hand back the same array.
 */
#include "game/screens/title/tutorial_pages.h"

#include "game/model/content.h"
#include "game/model/rule_set.h"
#include "game/model/text_format.h"

namespace dolvere::screens {

namespace {

// Returns a std::string so that the + chains below can join it to literals on either side.
std::string n(int value) { return std::to_string(value); }

// Gains go through signed_int and losses through loss_text; a cost after "coûte" uses plain n,
// since the verb already says it is lost.
std::array<TutorialPage, 3> make_pages() {
    using model::loss_text;
    using model::signed_int;
    // The rules of a normal trial; the last case asks for more.
    const model::RuleSet r = model::rule_set(0);
    // Only the win threshold of this last case is used, for the parenthesis on the first page.
    const model::RuleSet machines = model::rule_set(model::CASE_COUNT - 1);
    return {{
        {"DEUX CHOSES À SUIVRE",
         "Le CRÉDIT convainc le jury : vise " + n(r.win_threshold) + " à la fin des 8 manches (" +
             n(machines.win_threshold) + " au quatrième procès, celui des machines). Tu pars de " + n(r.start_credit) +
             ".\n\n"
             "La CONFIANCE permet de bluffer : elle va de 0 à " +
             n(r.max_confidence) + ", tu pars de " + n(r.start_confidence) +
             ".\n\n"
             "Les 12 personnages suivent les mêmes règles, sans réserve de preuves ni bonus caché. L'accusation est "
             "tenue par un autre des douze, tiré au sort à chaque procès."},
        {"LIS, PUIS OBJECTE",
         "L'accusation affirme quelque chose. Les trois pièces du dossier sont toutes vraies : choisis celle qui "
         "contredit précisément l'affirmation.\n\n"
         "Une bonne objection rapporte " +
             signed_int(r.refute_gain) + " crédit et " + signed_int(r.refute_confidence_gain) +
             " confiance. Une pièce seulement liée au sujet ne suffit "
             "pas et coûte " +
             n(r.error_cost) +
             " crédit.\n\n"
             "Si la déclaration est vraie, reconnais-la, puis choisis ta défense. Accepter une invention coûte " +
             n(r.error_cost) + " crédit."},
        {"ASSUMER OU BLUFFER",
         "Face à un fait établi :\n"
         "• ASSUMER : " +
             loss_text(r.confess_cost) + " crédit et " + signed_int(r.confess_gain) + " confiance (" +
             n(r.max_confidence) +
             " au plus) ;\n"
             "• BLUFFER : " +
             signed_int(r.lie_gain) + " crédit mais " + loss_text(r.lie_cost) +
             " confiance.\n\n"
             "À la fin, les mensonges reviennent : maintenir le premier coûte 1 confiance, le deuxième 2, puis 3… ; "
             "se rétracter coûte " +
             n(r.avow_penalty) +
             " crédit.\n\n"
             "Garde donc de la confiance pour la fin : les effets sont affichés avant chaque choix."},
    }};
}

}  // namespace

// The reference stays valid until the program ends, so a caller may hold on to a page while it
// builds its widgets.
const std::array<TutorialPage, 3>& tutorial_pages() {
    // A local static is initialised once, at the first call, so turning pages does not build the
    // strings again.
    static const std::array<TutorialPage, 3> pages = make_pages();
    return pages;
}

}  // namespace dolvere::screens
