/*
 * Turns a command line into one CSV table computed from the scenario model. RunPkTable answers
 * help itself and otherwise hands the arguments to WriteTable, which parses them and calls the
 * writer for the command. Curves and blood read the scenario's functions minute by minute, while
 * itineraries and summary first run the fifty particles through Precompute. The parsing helpers
 * report a fault by throwing BadArgument, which passes through WriteTable and is turned into a
 * message, the usage and status 2 in RunPkTable.
 */
#include "pktable/PkTable.hpp"

#include "pktable/DrugBloodContent.hpp"
#include "substance/BloodFigures.hpp"
#include "substance/BloodLevel.hpp"
#include "substance/FormsAndDrugs.hpp"
#include "substance/ScenarioCatalog.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace Quillon::Substance {

namespace {

// The upper limit for minutes, and for milligrams as well, since ParseOptionValue reuses it for
// --dose. Usage repeats the number in its text, so both must change together.
constexpr int MaxMinute = 100000;

// The limits and defaults here are typed by hand. The code takes them from MaxMinute,
// UsualAdultDoseMg and the built-in blood content, so a change to one of those needs the same
// change in this text.
constexpr const char* Usage = "usage: pktable curves FORM DRUG [--from M] [--to M]\n"
                              "       pktable itineraries FORM DRUG [--duration N]\n"
                              "       pktable blood FORM DRUG [--dose MG] [--weight KG]\n"
                              "       pktable summary\n"
                              "       pktable --help\n"
                              "FORM: tablet | gastro_resistant_tablet | suppository | "
                              "intravenous_injection\n"
                              "DRUG: pataremacol | phormine\n"
                              "M, N: whole minutes from 0 to 100000\n"
                              "MG: whole milligrams from 1 to 100000 (default: the usual adult "
                              "dose, 1000 for pataremacol, 50 for phormine)\n"
                              "KG: whole kilograms from 10 to 120 (default 70)\n";

// The usual adult dose of each drug in the cases, by DrugType.
constexpr int UsualAdultDoseMg[] = {1000, 50};

// A command-line fault; its text names the bad value.
struct BadArgument : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using Quillon::Substance::DrugRecords;
using Quillon::Substance::FormRecords;

std::string Word(DrugType drug) {
    return Quillon::Substance::Record(drug).word;
}

std::string Word(GalenicForm form) {
    return Quillon::Substance::Record(form).word;
}

// The match is exact and case-sensitive: "tablet" is found, "Tablet" ends in the throw. ParseDrug
// works the same way.
GalenicForm ParseForm(const std::string& word) {
    for (const auto& record : FormRecords) {
        if (word == record.word) {
            return record.form;
        }
    }
    throw BadArgument("unknown form '" + word + "'");
}

DrugType ParseDrug(const std::string& word) {
    for (const auto& record : DrugRecords) {
        if (word == record.word) {
            return record.drug;
        }
    }
    throw BadArgument("unknown drug '" + word + "'");
}

// A whole number of `unit` from `low` to `high`.
int ParseWhole(const std::string& option, const std::string& text, const char* unit, int low,
               int high) {
    // from_chars skips no blanks and takes no plus sign, so " 5" and "+5" count as malformed.
    // "12x" parses as 12 but leaves ptr short of end, which the same test catches. "-5" is well
    // formed and is refused by the range test instead.
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec == std::errc::invalid_argument || ptr != end) {
        throw BadArgument(option + " needs a whole number of " + unit + ", not '" + text + "'");
    }
    // A number too big for int, such as 99999999999, has all its digits consumed and so passes the
    // test above, but leaves value at 0. Without the look at ec it would be accepted as 0 wherever
    // low is 0.
    if (ec == std::errc::result_out_of_range || value < low || value > high) {
        throw BadArgument(option + " " + text + " is outside " + std::to_string(low) + "-" +
                          std::to_string(high));
    }
    return value;
}

int ParseMinute(const std::string& option, const std::string& text) {
    return ParseWhole(option, text, "minutes", 0, MaxMinute);
}

// Option names without a branch of their own are read as minutes, which suits --from, --to and
// --duration. An option in another unit needs its branch before the last return.
int ParseOptionValue(const std::string& option, const std::string& text) {
    if (option == "--dose") {
        return ParseWhole(option, text, "milligrams", 1, MaxMinute);
    }
    if (option == "--weight") {
        const BloodContent& content = BuiltInBloodContent();
        return ParseWhole(option, text, "kilograms", static_cast<int>(content.minWeightKg),
                          static_cast<int>(content.maxWeightKg));
    }
    return ParseMinute(option, text);
}

// The options after FORM DRUG: each named option takes one whole value.
std::vector<std::pair<std::string, int>> ParseOptions(const std::vector<std::string>& args,
                                                      std::size_t first,
                                                      const std::vector<std::string>& allowed) {
    std::vector<std::pair<std::string, int>> options;
    // Names and values alternate, hence the step of two: in "curves tablet phormine --from 10 --to
    // 20" the names are at 3 and 5. The word after a name is always taken as its value, so "--from
    // --to 5" fails because "--to" is not a whole number.
    for (std::size_t i = first; i < args.size(); i += 2) {
        const std::string& name = args[i];
        if (std::find(allowed.begin(), allowed.end(), name) == allowed.end()) {
            throw BadArgument("unknown option '" + name + "'");
        }
        // With repeats refused, each name occurs at most once in the result, so callers can assign
        // the values in a plain loop without deciding which one wins.
        if (std::any_of(options.begin(), options.end(),
                        [&name](const auto& option) { return option.first == name; })) {
            throw BadArgument("'" + name + "' is given twice");
        }
        if (i + 1 >= args.size()) {
            throw BadArgument(name + " needs a value");
        }
        options.emplace_back(name, ParseOptionValue(name, args[i + 1]));
    }
    return options;
}

// The command is at index 0, the form at 1 and the drug at 2, so callers parse options from index
// 3. The form is parsed before the drug is looked for: a misspelt form is reported even when the
// drug is missing too.
std::pair<GalenicForm, DrugType> ParsePair(const std::vector<std::string>& args) {
    if (args.size() < 2) {
        throw BadArgument("missing FORM");
    }
    const GalenicForm form = ParseForm(args[1]);
    if (args.size() < 3) {
        throw BadArgument("missing DRUG");
    }
    return {form, ParseDrug(args[2])};
}

// Nine significant digits are enough to read back exactly the same float. The longest result, with
// sign, point and exponent, stays well within the 32 characters.
std::string Raw(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    return buffer;
}

struct Precomputed {
    std::vector<Itinerary> particles;
    LifeListCounts counts;
};

// A run as the simulation screen makes it: the scenario is also the session's own.
Precomputed Precompute(const GalenicScenario& scenario, int duration, const InfoLog& log) {
    // The vector gets its full size before any address is taken, because list holds pointers into
    // it. Growing it after that could move the itineraries and leave the pointers dangling.
    Precomputed run{std::vector<Itinerary>(GalenicScenario::ParticleCount), {}};
    ParticleList list;
    for (auto& p : run.particles) {
        list.push_back(&p);
    }
    run.counts = scenario.PrecomputeParticlesLife(list, duration, &scenario, log);
    return run;
}

// Writes one row for each life step, numbered from 0 within its particle; a particle without steps
// gets no row. The minute is cast to an integer so that it prints without fraction or exponent.
void WriteItineraries(std::ostream& out, const std::vector<Itinerary>& particles) {
    out << "particle,step,minute,organ\n";
    for (std::size_t p = 0; p < particles.size(); ++p) {
        const auto& steps = particles[p].lifeSteps;
        for (std::size_t k = 0; k < steps.size(); ++k) {
            out << p << ',' << k << ',' << static_cast<long long>(steps[k].timeCode) << ','
                << EnumName(steps[k].organ) << '\n';
        }
    }
}

// The table the arguments ask for; throws BadArgument for a bad command line.
void WriteTable(const std::vector<std::string>& args, std::ostream& table, std::ostream& err) {
    if (args.empty()) {
        throw BadArgument("missing command");
    }
    const std::string& command = args[0];
    if (command == "summary") {
        if (args.size() > 1) {
            throw BadArgument("unexpected argument '" + args[1] + "'");
        }
        WriteSummary(table);
    } else if (command == "curves") {
        const auto [form, drug] = ParsePair(args);
        // The defaults cover minutes 0 to 1439, both included: 1440 rows, or 24 hours.
        int from = 0;
        int to = 1439;
        for (const auto& [name, value] : ParseOptions(args, 3, {"--from", "--to"})) {
            (name == "--from" ? from : to) = value;
        }
        // Compared only after all options are in, so their order does not matter. The defaults
        // take part too: "--from 2000" alone is refused because to is still 1439. Equal bounds are
        // allowed and give one row.
        if (from > to) {
            throw BadArgument("--from " + std::to_string(from) + " is after --to " +
                              std::to_string(to));
        }
        WriteCurves(table, *MakeScenario(form, drug), from, to);
    } else if (command == "blood") {
        const auto [form, drug] = ParsePair(args);
        int dose = UsualAdultDoseMg[static_cast<int>(drug)];
        auto weight = static_cast<int>(BuiltInBloodContent().freeWeightKg);
        // Neither option changes the in_blood column, which WriteBlood derives from the scenario
        // and the minute alone; they act on mg_per_l.
        for (const auto& [name, value] : ParseOptions(args, 3, {"--dose", "--weight"})) {
            (name == "--dose" ? dose : weight) = value;
        }
        const int duration = static_cast<int>(RunParametersFor(form, drug)->maxDuration);
        WriteBlood(table, *MakeScenario(form, drug), duration, static_cast<float>(dose),
                   BuiltInBloodContent().For(drug), static_cast<float>(weight));
    } else if (command == "itineraries") {
        const auto [form, drug] = ParsePair(args);
        int duration = static_cast<int>(RunParametersFor(form, drug)->maxDuration);
        // Runs at most once, as ParseOptions refuses a repeated name; without the option the run
        // keeps its own maxDuration.
        for (const auto& option : ParseOptions(args, 3, {"--duration"})) {
            duration = option.second;
        }
        const auto scenario = MakeScenario(form, drug);
        // The log lines go to err, not into the table, so that the CSV holds nothing but rows.
        // They can therefore appear on err in a run that returns 0.
        const auto run = Precompute(*scenario, duration,
                                    [&err](const std::string& line) { err << line << '\n'; });
        WriteItineraries(table, run.particles);
    } else {
        throw BadArgument("unknown command '" + command + "'");
    }
}

} // namespace

RoundedAmounts RoundedAmountsAt(const GalenicScenario& s, int minute) {
    // The flag true asks the model for its rounded percentages; WriteCurves passes false to the
    // same functions for the raw columns.
    const auto t = static_cast<float>(minute);
    return {static_cast<int>(s.TotalPercentageReleased(t, true)),
            static_cast<int>(s.TotalPercentageAbsorbed(t, true)),
            static_cast<int>(s.TotalPercentageDegraded(t, true)),
            static_cast<int>(s.TotalPercentageEliminated(t, true))};
}

void WriteCurves(std::ostream& out, const GalenicScenario& s, int from, int to) {
    out << "minute,released,absorbed,degraded,eliminated,released_raw,absorbed_raw,degraded_raw,"
           "eliminated_raw,total_released,total_absorbed,total_degraded,total_eliminated,"
           "total_urinary,total_fecal,instant_released,instant_absorbed,instant_degraded,"
           "instant_urinary,instant_fecal\n";
    // The values must follow the order of the header's twenty names, as nothing ties the two
    // together. The percentage functions take the minute as a float, the particle counts as an
    // int, hence both t and ft.
    for (int t = from; t <= to; ++t) {
        const auto ft = static_cast<float>(t);
        const RoundedAmounts rounded = RoundedAmountsAt(s, t);
        out << t << ',' << rounded.released << ',' << rounded.absorbed << ',' << rounded.degraded
            << ',' << rounded.eliminated << ',' << Raw(s.TotalPercentageReleased(ft, false)) << ','
            << Raw(s.TotalPercentageAbsorbed(ft, false)) << ','
            << Raw(s.TotalPercentageDegraded(ft, false)) << ','
            << Raw(s.TotalPercentageEliminated(ft, false)) << ',' << s.TotalParticleReleased(t)
            << ',' << s.TotalParticleAbsorbed(t) << ',' << s.TotalParticleDegraded(t) << ','
            << s.TotalParticleEliminated(t) << ',' << s.TotalParticleEliminatedUrinary(t) << ','
            << s.TotalParticleEliminatedFecal(t) << ',' << s.InstantParticleReleased(t) << ','
            << s.InstantParticleAbsorbed(t) << ',' << s.InstantParticleDegraded(t) << ','
            << s.InstantParticleEliminatedUrinary(t) << ',' << s.InstantParticleEliminatedFecal(t)
            << '\n';
    }
}

void WriteBlood(std::ostream& out, const GalenicScenario& s, int duration, float doseMg,
                const DrugBlood& drug, float weightKg) {
    out << "minute,in_blood,mg_per_l\n";
    // The last minute is included, so a run of N minutes gives N + 1 rows.
    for (int t = 0; t <= duration; ++t) {
        const auto ft = static_cast<float>(t);
        const float percent = PercentInBlood(s, ft);
        out << t << ',' << Raw(percent) << ','
            << Raw(ConcentrationMgPerL(percent, doseMg, drug.vdLitresPerKg, weightKg)) << '\n';
    }
}

void WriteSummary(std::ostream& out) {
    out << "form,drug,duration,released,absorbed,degraded,eliminated,hidden,stomach,liver,"
           "circulation,kidneys,bladder,colon,rectum_elim,rectum_release\n";
    for (const auto& [form, drug] : ScenarioKeys) {
        const auto scenario = MakeScenario(form, drug);
        const int duration = static_cast<int>(RunParametersFor(form, drug)->maxDuration);
        const auto end = static_cast<float>(duration);
        // The counts come from a simulated run, whose itineraries are dropped at once, whereas the
        // percentages below come straight from the scenario's functions. Nothing here checks one
        // against the other.
        const LifeListCounts c = Precompute(*scenario, duration, {}).counts;
        out << Word(form) << ',' << Word(drug) << ',' << duration << ','
            << static_cast<int>(scenario->TotalPercentageReleased(end, true)) << ','
            << static_cast<int>(scenario->TotalPercentageAbsorbed(end, true)) << ','
            << static_cast<int>(scenario->TotalPercentageDegraded(end, true)) << ','
            << static_cast<int>(scenario->TotalPercentageEliminated(end, true)) << ',' << c.hidden
            << ',' << c.stomach << ',' << c.liver << ',' << c.circulation << ',' << c.kidneys << ','
            << c.bladder << ',' << c.colon << ',' << c.rectumElim << ',' << c.rectumRelease << '\n';
    }
}

int RunPkTable(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Tables are built in full first, so that a bad command line leaves `out` untouched.
    std::ostringstream table;
    // Help wins wherever it stands, even beside a faulty command: "curves nonsense --help" prints
    // the usage to out and returns 0.
    const bool help = std::any_of(args.begin(), args.end(), [](const std::string& arg) {
        return arg == "--help" || arg == "-h";
    });
    try {
        if (help) {
            table << Usage;
        } else {
            WriteTable(args, table, err);
        }
    } catch (const BadArgument& e) {
        err << "pktable: " << e.what() << '\n' << Usage;
        return 2;
    }
    // A table lost on the way (full disk, closed pipe) must not pass for a written one.
    out << table.str() << std::flush;
    // The flush above has to come before this test: a write error that shows up only when buffered
    // text is pushed out would otherwise surface after 0 had been returned.
    if (!out) {
        err << "pktable: the " << (help ? "usage" : "table") << " could not be written\n";
        return 1;
    }
    return 0;
}

} // namespace Quillon::Substance
