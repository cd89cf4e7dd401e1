/*
 * Runs load_content and check_content on folders of JSON files and compares results and French
 * messages word for word. The usual path is to take the sound file set from fixture::files(),
 * alter that map in memory, write it to a fixture::Folder, then read the folder back; tests that
 * need a missing or unparsable file spoil the folder after the write instead. load_content stops
 * at the first violation and returns its message, while check_content returns a list and also
 * reports slips that loading accepts. The last two tests run the built validate_data program and
 * load the resource directory.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "fixture.h"
#include "game/model/content_loader.h"

using namespace dolvere::model;
using fixture::Json;

namespace {

// Returns a reference into the map, so an assignment through it changes what folder.write will
// store. The story counts from 1 like the file names, the fact from 0 like the JSON array:
// fact_json(files, 3, 4) is facts[4] of data/story3.json.
Json& fact_json(std::map<std::string, Json>& files, int story, int fact) {
    return files["data/story" + std::to_string(story) + ".json"]["facts"][static_cast<std::size_t>(fact)];
}

}  // namespace

TEST(ContentLoader, LoadsASoundFolderWithThePracticeEntriesMerged) {
    fixture::Folder folder;
    folder.write(fixture::files());
    const auto loaded = load_content(folder.path());
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    const Content& c = loaded.value();
    ASSERT_EQ(c.stories.size(), 4u);
    EXPECT_EQ(c.stories[2].title, "Le Procès des Essais 3");
    ASSERT_EQ(c.stories[3].facts.size(), 8u);
    EXPECT_TRUE(c.stories[3].facts[1].incriminating);
    EXPECT_EQ(c.stories[3].facts[1].truth.source, "Source c4f2.");
    EXPECT_EQ(c.arguments.at("apollo").valid, std::vector<int>{1});
    // An empty list is a legal value, not a missing one: no piece refutes this claim.
    EXPECT_TRUE(c.arguments.at("pluton").valid.empty());
    EXPECT_EQ(c.voices.at("Sœur Agnès").at("motto"), "Devise de Sœur Agnès");
    EXPECT_EQ(c.accusers.at("Gaspard Noir").quips.size(), 3u);
    // The untouched file set must give no problem at all, because later tests compare the whole
    // list and would otherwise see extra messages.
    EXPECT_TRUE(check_content(folder.path()).empty());
}

// The order starts at piece (c + k) % 3, counted from 0, and goes round in a circle. Third case,
// third fact: (2 + 2) % 3 = 1, so the buttons show pieces 2, 3, 1. The fourth case starts like the
// first, since 3 % 3 = 0.
TEST(ContentLoader, RotatesEachFactsEvidenceByCaseAndPosition) {
    // Buttons 1, 2, 3 in terms of the pieces' positions in the file.
    const char* expected[4][8] = {
        {"123", "231", "312", "123", "231", "312", "123", "231"},
        {"231", "312", "123", "231", "312", "123", "231", "312"},
        {"312", "123", "231", "312", "123", "231", "312", "123"},
        {"123", "231", "312", "123", "231", "312", "123", "231"},
    };
    fixture::Folder folder;
    folder.write(fixture::files());
    const auto loaded = load_content(folder.path());
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    for (int c = 0; c < 4; ++c) {
        for (int k = 0; k < 8; ++k) {
            std::string order;
            // The level stands in for the position in the file, which works because the fixture
            // numbers the three pieces of a fact 1, 2, 3 in file order.
            for (const auto& piece : loaded->stories[c].facts[k].derived) order += std::to_string(piece.level);
            EXPECT_EQ(order, expected[c][k]) << "case " << c + 1 << ", fact " << k + 1;
        }
    }
}

TEST(ContentLoader, ReadsRealValuedLevelsAsIntegers) {
    auto files = fixture::files();
    // Parsed from text so that 1.0 is stored as a real number. A real with a whole value is
    // accepted as an integer here and in a piece's level below, whereas 1.5 is refused, as the
    // "real level" case further down shows.
    files["data/arguments.json"]["c1f1"]["valid"] = Json::parse("[1.0, 3]");
    fact_json(files, 1, 0)["derived"][1]["level"] = 2.0;
    fixture::Folder folder;
    folder.write(files);
    const auto loaded = load_content(folder.path());
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    const ArgumentEntry& entry = loaded->arguments.at("c1f1");
    EXPECT_EQ(entry.valid, (std::vector<int>{1, 3}));
    EXPECT_TRUE(entry.refutes(1));
    // The list is [1, 3], so level 2 lies between two valid values without being one: refutes
    // looks for membership, not for a range.
    EXPECT_FALSE(entry.refutes(2));
    EXPECT_TRUE(entry.refutes(3));
}

TEST(ContentLoader, PracticeEntriesReplaceFileEntriesOfTheSameId) {
    auto files = fixture::files();
    // Same id as a practice entry but with another list, so that the merge has a conflict to
    // settle.
    files["data/arguments.json"]["apollo"] = {{"valid", {3}}, {"explanation", "Autre."}};
    fixture::Folder folder;
    folder.write(files);
    const auto loaded = load_content(folder.path());
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    // The 1 is the practice entry's value, the same as in the sound folder; a 3 would mean that
    // the file's entry had won.
    EXPECT_EQ(loaded->arguments.at("apollo").valid, std::vector<int>{1});
}

// Loading tolerates the loss of this file, unlike data/voices.json, whose absence is an error in
// ReportsMissingAndMalformedFiles. The three cases cover a file that is absent, one that doesn't
// parse and one that parses to the wrong type.
TEST(ContentLoader, AnUnusableAccusersFileLeavesTheTableEmpty) {
    const std::vector<std::pair<std::string, std::function<void(const fixture::Folder&)>>> cases = {
        {"missing", [](const fixture::Folder& f) { f.remove("data/accusers.json"); }},
        {"bad JSON", [](const fixture::Folder& f) { f.write_text("data/accusers.json", "{\"Gaspard Noir\": "); }},
        {"an array", [](const fixture::Folder& f) { f.write_text("data/accusers.json", "[1, 2]"); }},
    };
    for (const auto& [what, spoil] : cases) {
        fixture::Folder folder;
        folder.write(fixture::files());
        // Must follow the write, since the spoilers remove or overwrite a file that is already in
        // the folder.
        spoil(folder);
        const auto loaded = load_content(folder.path());
        ASSERT_TRUE(loaded.ok()) << what << ": " << loaded.error();
        EXPECT_TRUE(loaded->accusers.empty()) << what;
    }
}

// Wrong types inside an otherwise good entry don't fail the load, and the two kinds of value are
// treated differently: a line that isn't text is left out, while a quip that isn't text is kept in
// written form.
TEST(ContentLoader, AccuserValuesThatAreNotTextAreLeftToTheirDefaults) {
    auto files = fixture::files();
    files["data/accusers.json"]["Gaspard Noir"]["refuted"] = 12;
    files["data/accusers.json"]["Gaspard Noir"]["quips"] = {"Une.", 7};
    fixture::Folder folder;
    folder.write(files);
    const auto loaded = load_content(folder.path());
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    const AccuserEntry& entry = loaded->accusers.at("Gaspard Noir");
    // The key is absent rather than present with an empty text, so a lookup can tell that there is
    // no line to use. The neighbouring "won" line is unaffected.
    EXPECT_EQ(entry.lines.count("refuted"), 0u);
    EXPECT_EQ(entry.lines.at("won"), "Gagné.");
    // The number 7 becomes the text "7" and keeps its place in the list.
    EXPECT_EQ(entry.quips, (std::vector<std::string>{"Une.", "7"}));
    // The validator still reports them.
    const auto problems = check_content(folder.path());
    // Searches for one message instead of comparing the list, because two quips are also fewer
    // than the 3 to 5 the validator wants.
    EXPECT_NE(std::find(problems.begin(), problems.end(),
                        "data/accusers.json : [\"Gaspard Noir\"].refuted est un nombre au lieu d'un texte"),
              problems.end());
}

// One way to break the sound files: `what` labels a failure, `spoil` edits the map before it is
// written, and `message` is the complete error expected.
struct BrokenCase {
    const char* what;
    std::function<void(std::map<std::string, Json>&)> spoil;
    const char* message;
};

TEST(ContentLoader, NamesTheFilePathAndProblemOfTheFirstViolation) {
    // Each case does one kind of damage, so the first violation is known. Paths count from 0, and
    // a key such as c1f3 is written bare while "Sœur Agnès" goes in brackets and quotes. An absent
    // key gives "manque" and an empty text "est vide"; a wrong type names both the type found and
    // the one wanted, and a wrong root gives "contient" with no path.
    const std::vector<BrokenCase> cases = {
        {"two pieces", [](auto& f) { fact_json(f, 3, 4)["derived"].erase(2); },
         "data/story3.json : facts[4].derived a 2 pièces au lieu de 3"},
        {"seven facts", [](auto& f) { f["data/story1.json"]["facts"].erase(7); },
         "data/story1.json : facts a 7 faits au lieu de 8"},
        {"facts not a list", [](auto& f) { f["data/story2.json"]["facts"] = "huit"; },
         "data/story2.json : facts est un texte au lieu d'une liste de faits"},
        {"no title", [](auto& f) { f["data/story4.json"].erase("title"); }, "data/story4.json : title manque"},
        {"real level", [](auto& f) { fact_json(f, 2, 0)["derived"][1]["level"] = 1.5; },
         "data/story2.json : facts[0].derived[1].level vaut 1.5 au lieu d'un nombre entier"},
        {"textual flag", [](auto& f) { fact_json(f, 1, 2)["incriminating"] = "oui"; },
         "data/story1.json : facts[2].incriminating est un texte au lieu de true ou false"},
        {"numeric source", [](auto& f) { fact_json(f, 4, 7)["truth"]["source"] = 1969; },
         "data/story4.json : facts[7].truth.source est un nombre au lieu d'un texte"},
        {"empty topic", [](auto& f) { fact_json(f, 1, 5)["topic"] = ""; }, "data/story1.json : facts[5].topic est vide"},
        {"fact not an object", [](auto& f) { fact_json(f, 1, 3) = Json::array(); },
         "data/story1.json : facts[3] est une liste au lieu d'un objet"},
        {"no argument entry", [](auto& f) { f["data/arguments.json"].erase("c1f1"); },
         "data/story1.json : facts[0].id \"c1f1\" n'a pas d'entrée dans data/arguments.json"},
        {"no explanation", [](auto& f) { f["data/arguments.json"]["c1f3"].erase("explanation"); },
         "data/arguments.json : c1f3.explanation manque"},
        {"valid not a list", [](auto& f) { f["data/arguments.json"]["c1f3"]["valid"] = 1; },
         "data/arguments.json : c1f3.valid est un nombre au lieu d'une liste de nombres entiers"},
        {"arguments an array", [](auto& f) { f["data/arguments.json"] = Json::array(); },
         "data/arguments.json : contient une liste au lieu d'un objet"},
        {"voice not text", [](auto& f) { f["data/voices.json"]["Sœur Agnès"]["motto"] = 3; },
         "data/voices.json : [\"Sœur Agnès\"].motto est un nombre au lieu d'un texte"},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so that one case's damage doesn't reach the next.
        auto files = fixture::files();
        c.spoil(files);
        fixture::Folder folder;
        folder.write(files);
        const auto loaded = load_content(folder.path());
        ASSERT_FALSE(loaded.ok()) << c.what;
        EXPECT_EQ(loaded.error(), c.message) << c.what;
    }
}

TEST(ContentLoader, ReportsMissingAndMalformedFiles) {
    {
        fixture::Folder folder;
        folder.write(fixture::files());
        folder.remove("data/voices.json");
        const auto loaded = load_content(folder.path());
        ASSERT_FALSE(loaded.ok());
        EXPECT_EQ(loaded.error(), "data/voices.json : manque");
    }
    {
        fixture::Folder folder;
        folder.write(fixture::files());
        folder.write_text("data/story2.json", "{\"title\": \"Le Procès de X\",\n \"facts\": [}");
        const auto loaded = load_content(folder.path());
        ASSERT_FALSE(loaded.ok());
        // rfind with position 0 can only match at the start, so this is a prefix test; the rest of
        // the parser's message is left free.
        EXPECT_EQ(loaded.error().rfind("data/story2.json : n'est pas du JSON valide : syntaxe incorrecte ligne 2", 0), 0u)
            << loaded.error();
    }
    {
        fixture::Folder folder;
        folder.write(fixture::files());
        // The byte e8 is "è" in Latin-1, but in UTF-8 it opens a three-byte sequence, and the "s"
        // after it can't continue one. The text is therefore invalid JSON although its brackets
        // and quotes match.
        folder.write_text("data/story1.json", "{\"title\": \"Le Proc\xe8s\", \"facts\": []}");
        const auto loaded = load_content(folder.path());
        ASSERT_FALSE(loaded.ok());
        EXPECT_EQ(loaded.error().rfind("data/story1.json : n'est pas du JSON valide", 0), 0u) << loaded.error();
    }
}

// Three independent breakages in three files must give three messages, where load_content would
// stop at the first. The order is part of the result: arguments.json comes before the stories, and
// the stories follow by number.
TEST(ContentChecks, CollectsEveryProblemInFileOrder) {
    auto files = fixture::files();
    files["data/arguments.json"]["c2f1"].erase("explanation");
    fact_json(files, 3, 4)["derived"].erase(2);
    fact_json(files, 4, 0)["topic"] = 4;
    fixture::Folder folder;
    folder.write(files);
    const std::vector<std::string> expected = {
        "data/arguments.json : c2f1.explanation manque",
        "data/story3.json : facts[4].derived a 2 pièces au lieu de 3",
        "data/story4.json : facts[0].topic est un nombre au lieu d'un texte",
    };
    EXPECT_EQ(check_content(folder.path()), expected);
}

// Each edit below is something load_content accepts and check_content reports, so the two must not
// be merged into one set of rules.
TEST(ContentChecks, AreStricterThanTheGameAboutAuthoredContent) {
    auto files = fixture::files();
    files["data/story2.json"]["title"] = "Procès sans préfixe";
    files["data/voices.json"]["Maitre Corbin"] = {{"motto", "Faute de frappe."}};
    files["data/voices.json"]["Dr Vasseur"].erase("bluff");
    files["data/accusers.json"]["Pr Delmare"]["quips"] = {"Une seule."};
    files["data/accusers.json"]["Pr Delmare"]["laught"] = "Coquille.";
    fact_json(files, 1, 1)["incriminating"] = false;  // five invented facts... and one without an entry
    // An invented fact needs an entry in arguments.json, or loading would fail. Making facts[1],
    // [3] and [5] invented leaves one true fact in this case, so the honest best is 98 - 9 = 89,
    // above the 68 of the appeal.
    files["data/arguments.json"]["c1f2"] = {{"valid", {1}}, {"explanation", "Ajoutée."}};
    fact_json(files, 1, 3)["incriminating"] = false;
    files["data/arguments.json"]["c1f4"] = {{"valid", {1}}, {"explanation", "Ajoutée."}};
    fact_json(files, 1, 5)["incriminating"] = false;
    files["data/arguments.json"]["c1f6"] = {{"valid", {1}}, {"explanation", "Ajoutée."}};
    // This is the id of facts[0] in the same file; the later of the two facts is the one reported.
    fact_json(files, 4, 5)["id"] = "c4f1";
    fact_json(files, 3, 0)["truth"]["source"] = "Source sans point";
    // The point is there, but a space follows it: the check looks at the very last character and
    // trims nothing.
    fact_json(files, 3, 0)["derived"][2]["proof"] = "Preuve suivie d'une espace. ";
    // No invented fact bears this id, so the entry can never be used.
    files["data/arguments.json"]["orpheline"] = {{"valid", {1}}, {"explanation", "Sans fait."}};
    fixture::Folder folder;
    folder.write(files);

    const std::vector<std::string> expected = {
        "data/voices.json : [\"Dr Vasseur\"].bluff manque ou est vide",
        "data/voices.json : [\"Maitre Corbin\"] n'est le nom d'aucun personnage",
        "data/accusers.json : [\"Pr Delmare\"].laught n'est pas une réplique du procureur",
        "data/accusers.json : [\"Pr Delmare\"].quips a 1 réplique au lieu de 3 à 5",
        "data/story1.json : une défense honnête finit au mieux à 89 de crédit, assez pour le seuil de l'appel, 68 : "
        "la vérité seule gagne l'appel",
        "data/story3.json : facts[0].truth.source ne finit pas par un point",
        "data/story3.json : facts[0].derived[2].proof ne finit pas par un point",
        "data/story2.json : title ne commence ni par \"Le Procès de la \", ni par \"Le Procès des \", ni par \"Le Procès de \"",
        "data/story4.json : facts[5].id \"c4f1\" est déjà l'identifiant d'un fait précédent",
        "data/arguments.json : orpheline n'est l'identifiant d'aucun fait inventé",
    };
    // Both lists are sorted, so this test fixes which messages appear but not their order;
    // CollectsEveryProblemInFileOrder covers that.
    auto problems = check_content(folder.path());
    std::sort(problems.begin(), problems.end());
    auto sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(problems, sorted);
    // None of these stop the game.
    EXPECT_TRUE(load_content(folder.path()).ok()) << load_content(folder.path()).error();
}

TEST(ContentChecks, AClaimNoPieceRefutesIsPlayedButReported) {
    // An empty `valid` list is part of the format ("no piece refutes", and the
    // explanation says why), and so is a level shared by two pieces: the game
    // must start with them; only the validator flags them as authoring slips.
    auto files = fixture::files();
    // An empty list and a list that matches no piece lead to the same message, because the check
    // asks whether some piece of the fact has a listed level.
    files["data/arguments.json"]["c1f3"]["valid"] = Json::array();
    // The pieces of this fact have levels 1 to 3, so 7 matches none of them.
    files["data/arguments.json"]["c1f5"]["valid"] = {7};
    // The first piece already has level 1, so the third becomes the duplicate and is the one named
    // in the message.
    fact_json(files, 2, 1)["derived"][2]["level"] = 1;
    fixture::Folder folder;
    folder.write(files);

    const auto loaded = load_content(folder.path());
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_TRUE(loaded->arguments.at("c1f3").valid.empty());
    const std::vector<std::string> expected = {
        "data/story1.json : facts[2] n'a aucune pièce dont le niveau figure dans data/arguments.json c1f3.valid",
        "data/story1.json : facts[4] n'a aucune pièce dont le niveau figure dans data/arguments.json c1f5.valid",
        "data/story2.json : facts[1].derived[2].level 1 est déjà le niveau d'une autre pièce de ce fait",
    };
    // Compared in order, story1 before story2 and facts by position.
    EXPECT_EQ(check_content(folder.path()), expected);
}

TEST(ContentChecks, ACaseMustBeWonByTheTruthAloneButNotItsAppeal) {
    // With 50 to start, +6 a refutation and -3 an assumed truth, k true facts
    // out of eight give 98 - 9k at best; thresholds 60 (65 for case 4), +8 in appeal.
    struct Case {
        const char* what;
        int story;
        // Positions, counted from 0, of facts to turn incriminating; the next field lists those to
        // turn into inventions.
        std::vector<int> made_true;
        std::vector<int> made_invented;
        std::string problem;
    };
    // The best honest credit must reach the threshold and stay below the appeal's. Five true facts
    // give 98 - 45 = 53, under 60; four give 62, enough for 60 but not for 65. Three give 71,
    // which passes 68 but not 73, and two give 80, which passes 73. So four true facts suit a
    // threshold of 60 and three suit 65.
    const std::vector<Case> cases = {
        {"five true facts",
         3,
         {0},
         {},
         "data/story3.json : une défense honnête finit au mieux à 53 de crédit, sous le seuil "
         "de 60 : ce procès ne se gagne pas sans mentir"},
        {"four true facts against 65",
         4,
         {7},
         {},
         "data/story4.json : une défense honnête finit au mieux à 62 de crédit, "
         "sous le seuil de 65 : ce procès ne se gagne pas sans mentir"},
        {"three true facts against 60",
         2,
         {},
         {1},
         "data/story2.json : une défense honnête finit au mieux à 71 de crédit, "
         "assez pour le seuil de l'appel, 68 : la vérité seule gagne "
         "l'appel"},
        {"two true facts against 65",
         4,
         {},
         {3},
         "data/story4.json : une défense honnête finit au mieux à 80 de crédit, "
         "assez pour le seuil de l'appel, 73 : la vérité seule gagne "
         "l'appel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto files = fixture::files();
        for (int k : c.made_true) {
            Json& f = fact_json(files, c.story, k);
            f["incriminating"] = true;
            // Only invented facts may have an entry; one left behind would be reported as an
            // orphan and add a second problem.
            files["data/arguments.json"].erase(f["id"].get<std::string>());
        }
        for (int k : c.made_invented) {
            Json& f = fact_json(files, c.story, k);
            f["incriminating"] = false;
            // The new entry is required for loading, and level 2 belongs to one of the pieces, so
            // the credit message stays the only one.
            files["data/arguments.json"][f["id"].get<std::string>()] = {{"valid", {2}}, {"explanation", "Ajoutée."}};
        }
        fixture::Folder folder;
        folder.write(files);
        const auto problems = check_content(folder.path());
        // Equality with a list of one also proves that the edits caused no side effects.
        EXPECT_EQ(problems, std::vector<std::string>{c.problem});
        EXPECT_TRUE(load_content(folder.path()).ok());
    }
}

TEST(ValidateDataTool, PrintsEveryProblemAndFailsOnAny) {
    const std::filesystem::path tool = std::filesystem::path(DOLVERE_BINARY_DIR) / "bin" / "validate_data";
    // A build without the tool skips the test instead of failing it.
    if (!std::filesystem::exists(tool)) GTEST_SKIP() << "validate_data is not built";
    fixture::Folder folder;
    folder.write(fixture::files());
    const std::string quiet = " >/dev/null 2>&1";
    // Only the exit status counts, as the output is discarded. This success on sound files also
    // shows that the program runs, so the failure expected below comes from the removed story.
    EXPECT_EQ(std::system((tool.string() + " " + folder.path().string() + quiet).c_str()), 0);
    folder.remove("data/story4.json");
    EXPECT_NE(std::system((tool.string() + " " + folder.path().string() + quiet).c_str()), 0);
}

// Guards the real data instead of the fixture: an edit there that breaks the format fails here
// with the loader's message.
TEST(ShippedContent, Loads) {
    const std::filesystem::path dir = DOLVERE_RESOURCE_DIR;
    const auto loaded = load_content(dir);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_EQ(loaded->stories.size(), 4u);
}
