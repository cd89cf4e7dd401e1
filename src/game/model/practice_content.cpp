/*
 * Holds the fixed material of the guided practice trial: two facts, an argument entry for each,
 * and the coaching lines. The entries are tied to the facts by id, while the coaching lines are
 * tied to them by position, since their keys begin with the round index. A screen asks with a hook
 * and a round, which are joined into a key and looked up in the map; a key without an entry gives
 * an empty string. An edit to one table therefore has to be checked against the other two.
 */
#include "game/model/practice_content.h"

#include "game/model/rule_set.h"

namespace dolvere::model {

// The order matters: Apollo is round 0 and Pluton round 1 in the coaching keys. The first fact
// offers a false statement and one piece that contradicts it; the second offers a true statement
// and three pieces that leave it standing. Swapping the two would show each one the other's
// advice.
const std::vector<Fact> PRACTICE{
    Fact{"apollo",
         "Apollo 11",
         false,
         Truth{"En juillet 1969, le module lunaire d'Apollo 11 s'est posé dans la mer de la Tranquillité, "
               "sur la face visible de la Lune.",
               "NASA, Apollo 11 Preliminary Science Report, NASA SP-214, 1969."},
         "En juillet 1969, le module lunaire d'Apollo 11 s'est posé sur la face cachée de la Lune.",
         {
             EvidencePiece{2, "Apollo 11 a rapporté sur Terre 21,5 kg de roches et de poussière lunaires.",
                           "NASA, Apollo 11 Preliminary Science Report, NASA SP-214, 1969."},
             EvidencePiece{1,
                           "La mer de la Tranquillité, où s'est posé Apollo 11, se trouve sur la face visible "
                           "de la Lune, celle qui est tournée vers la Terre.",
                           "Union astronomique internationale et USGS, Gazetteer of Planetary Nomenclature, "
                           "Mare Tranquillitatis."},
             EvidencePiece{3,
                           "En octobre 1959, la sonde soviétique Luna 3 a pris les premières photographies de "
                           "la face cachée de la Lune.",
                           "Asif A. Siddiqi, Beyond Earth: A Chronicle of Deep Space Exploration, 1958-2016, "
                           "NASA SP-2018-4041, 2018."},
         }},
    Fact{"pluton",
         "Pluton",
         true,
         Truth{"En 2006, l'Union astronomique internationale a retiré à Pluton son statut de planète : elle "
               "la range désormais parmi les planètes naines.",
               "Union astronomique internationale, résolutions B5 et B6, XXVIe Assemblée générale, Prague, 2006."},
         "En 2006, l'Union astronomique internationale a confirmé Pluton comme neuvième planète du système "
         "solaire.",
         {
             EvidencePiece{1,
                           "Pluton a été découverte en 1930 par Clyde Tombaugh, à l'observatoire Lowell, "
                           "en Arizona.",
                           "Clyde W. Tombaugh et Patrick Moore, Out of the Darkness: The Planet Pluto, "
                           "Stackpole Books, 1980."},
             EvidencePiece{2,
                           "En 2005, la découverte d'Éris, un corps lointain presque aussi grand que Pluton, "
                           "a relancé le débat sur ce qu'est une planète.",
                           "M. E. Brown, C. A. Trujillo et D. L. Rabinowitz, Discovery of a Planetary-sized Object "
                           "in the Scattered Kuiper Belt, The Astrophysical Journal Letters, vol. 635, 2005."},
             EvidencePiece{3,
                           "En juillet 2015, la sonde New Horizons de la NASA a survolé Pluton et photographié "
                           "sa surface.",
                           "S. A. Stern et al., The Pluto system: Initial results from its exploration by "
                           "New Horizons, Science, vol. 350, 2015."},
         }},
};

// The keys repeat the ids in PRACTICE. For apollo the list holds 1, the number carried by the
// piece that puts the Mer de la Tranquillité on the visible face; for pluton it is empty, since
// its statement is true. Changing the pieces means checking both the list and the explanation,
// which mentions the other pieces too.
const ArgumentTable PRACTICE_ARGUMENTS{
    {"apollo",
     ArgumentEntry{{1},
                   "La mer de la Tranquillité se trouve sur la face visible : cette pièce contredit directement "
                   "« face cachée ». Les échantillons et la photographie de 1959 parlent du même sujet, sans "
                   "dire où Apollo 11 s'est posé."}},
    {"pluton", ArgumentEntry{{}, "La déclaration est vraie : aucune pièce ne peut la contredire."}},
};

// The transparent comparator std::less<> lets find take a string_view without building a string.
// The "cross" line takes its cost from rule_set(0), so the figure shown follows the rule; it is
// read once, when the map is built during static initialisation.
const std::map<std::string, std::string, std::less<>> COACH{
    {"0evidence",
     "L'accusation dit « face cachée ». Une seule pièce dit OÙ Apollo 11 s'est posé, et elle contredit "
     "l'affirmation. Les deux autres parlent du sujet sans la contredire."},
    {"0result", "Retenez la leçon : une bonne pièce CONTREDIT l'affirmation. Parler du même sujet ne suffit pas."},
    {"1evidence", "Aucune pièce ne contredit cette déclaration, car elle est vraie. Reconnaissez-la avec le bouton 4."},
    {"1truth",
     "ASSUMER coûte un peu de crédit et rend de la confiance. BLUFFER rapporte du crédit, mais le mensonge "
     "reviendra à la fin. Essayez donc le bluff."},
    {"1result",
     "Retenez la leçon : une vérité qui fait mal s'assume… ou se maquille. Le prix d'un mensonge se paie à "
     "la fin."},
    {"cross", "Maintenir dépense de la confiance, et chaque mensonge suivant coûte plus cher. Avouer coûte " +
                  std::to_string(rule_set(0).avow_penalty) + " crédit. Gardez de la confiance pour ce moment."},
};

std::string coach_line(std::string_view key) {
    const auto found = COACH.find(key);
    return found != COACH.end() ? found->second : std::string();
}

// Round 1 with the truth hook gives "1truth", which has a line; round 0 gives "0truth", which has
// none, so the result is empty. The round is not range-checked, because a round without keys ends
// the same way.
std::string coach_line(CoachHook hook, int round) {
    switch (hook) {
        case CoachHook::evidence: return coach_line(std::to_string(round) + "evidence");
        case CoachHook::truth: return coach_line(std::to_string(round) + "truth");
        case CoachHook::result: return coach_line(std::to_string(round) + "result");
        case CoachHook::cross: return coach_line("cross");
    }
    // Reached only by a value outside the four enumerators. With no default in the switch, a
    // compiler can warn when a new hook lacks its case.
    return {};
}

}  // namespace dolvere::model
