/*
 * Supplies the tutorial's text as a fixed array of three pages, each a title followed by a body.
 * The figures quoted in the bodies, such as the start at 50 credit, the targets of 60 and 65 or
 * the cost of 8 for a retraction, are typed into the strings and not read from the rules, so a
 * change of a rule's value must be repeated here by hand.
 */
#include "game/screens/tutorial_pages.h"

namespace dolvere::screens {

const std::array<TutorialPage, 3>& tutorial_pages() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const std::array<TutorialPage, 3> pages{{
        {"DEUX CHOSES À SUIVRE",
         "Le CRÉDIT convainc le jury : vise 60 à la fin des 8 manches (65 au quatrième procès, celui des "
         "machines). Tu pars de 50.\n\n"
         "La CONFIANCE permet de bluffer : elle va de 0 à 5, tu pars de 2.\n\n"
         "Les 12 personnages suivent les mêmes règles, sans réserve de preuves ni bonus caché. L'accusation est "
         "tenue par un autre des douze, tiré au sort à chaque procès."},
        {"LIS, PUIS OBJECTE",
         "L'accusation affirme quelque chose. Les trois pièces du dossier sont toutes vraies : choisis celle qui "
         "contredit précisément l'affirmation.\n\n"
         "Une bonne objection rapporte +6 crédit et +1 confiance. Une pièce seulement liée au sujet ne suffit "
         "pas et coûte 6 crédit.\n\n"
         "Si la déclaration est vraie, reconnais-la, puis choisis ta défense. Accepter une invention coûte "
         "6 crédit."},
        {"ASSUMER OU BLUFFER",
         "Face à un fait établi :\n"
         "• ASSUMER : −3 crédit et +2 confiance (5 au plus) ;\n"
         "• BLUFFER : +6 crédit mais −2 confiance.\n\n"
         "À la fin, les mensonges reviennent : maintenir le premier coûte 1 confiance, le deuxième 2, puis 3… ; "
         "se rétracter coûte 8 crédit.\n\n"
         "Garde donc de la confiance pour la fin : les effets sont affichés avant chaque choix."},
    }};
    return pages;
}

}  // namespace dolvere::screens
