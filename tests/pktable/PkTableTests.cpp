/*
 * Runs the table tool in-process through RunPkTable, with string streams in place of standard
 * output and error, and checks the exit status, the comma-separated rows and the messages. Tool
 * makes one run, and Lines and Fields cut its text into rows and columns that the tests address by
 * index. The commands curves, itineraries, blood and summary come first, then repeatability, a
 * stream that refuses output, and bad command lines. The statuses expected are 0 for a table
 * written, 1 for one that could not be written and 2 for a bad command line.
 */
#include "TextLines.hpp"
#include "pktable/PkTable.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace Quillon::Substance {
namespace {

struct Output {
    int status;
    std::string out;
    std::string err;
};

// Each call has fresh streams, so the text of one run never mixes with that of another and two
// runs can be compared whole.
Output Tool(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = RunPkTable(args, out, err);
    return {status, out.str(), err.str()};
}

// Splits at every comma, with no notion of quoting. An empty line gives no fields, and an empty
// field after a final comma is dropped, so callers that index the result need a row with enough
// columns.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, ',');) {
        fields.push_back(field);
    }
    return fields;
}

TEST(PkTableCurves, OneRowPerMinuteWithTheFixedHeader) {
    const Output o =
        Tool({"curves", "gastro_resistant_tablet", "pataremacol", "--from", "110", "--to", "120"});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
    const auto lines = Lines(o.out);
    // Both ends of the range are included: minutes 110 to 120 are 11 rows, and the header makes
    // 12. Minute 120 is therefore lines[11].
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0],
              "minute,released,absorbed,degraded,eliminated,released_raw,absorbed_raw,"
              "degraded_raw,eliminated_raw,total_released,total_absorbed,total_degraded,"
              "total_eliminated,total_urinary,total_fecal,instant_released,instant_absorbed,"
              "instant_degraded,instant_urinary,instant_fecal");
    EXPECT_EQ(lines[1], "110,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    const auto at120 = Fields(lines[11]);
    ASSERT_EQ(at120.size(), 20u);
    EXPECT_EQ(at120[0], "120");
    // Columns 1 to 4 are twice the totals in columns 9 to 12: 16, 8, 2 and 4 against 8, 4, 1 and
    // 2.
    EXPECT_EQ((std::vector<std::string>(at120.begin() + 1, at120.begin() + 5)),
              (std::vector<std::string>{"16", "8", "2", "4"}));
    // Totals: released 8, absorbed 4, degraded 1, eliminated 2 = 2 urinary + 0 faecal.
    EXPECT_EQ((std::vector<std::string>(at120.begin() + 9, at120.begin() + 15)),
              (std::vector<std::string>{"8", "4", "1", "2", "2", "0"}));
}

TEST(PkTableCurves, DefaultRangeIsAWholeDayAndInstantsAddUpToTotals) {
    const Output o = Tool({"curves", "suppository", "phormine"});
    ASSERT_EQ(o.status, 0);
    const auto lines = Lines(o.out);
    ASSERT_EQ(lines.size(), 1441u);
    EXPECT_EQ(Fields(lines[1])[0], "0");
    EXPECT_EQ(Fields(lines[1440])[0], "1439");
    // Running sums of the instant columns 15, 18 and 19, compared on every row with the totals in
    // columns 9, 13 and 14. An event counted in the wrong minute fails at that row, even if the
    // day's sum comes out right.
    int released = 0, urinary = 0, fecal = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto f = Fields(lines[i]);
        released += std::stoi(f[15]);
        urinary += std::stoi(f[18]);
        fecal += std::stoi(f[19]);
        ASSERT_EQ(released, std::stoi(f[9])) << lines[i];
        ASSERT_EQ(urinary, std::stoi(f[13])) << lines[i];
        ASSERT_EQ(fecal, std::stoi(f[14])) << lines[i];
    }
}

TEST(PkTableCurves, RawValuesKeepNineSignificantDigits) {
    const Output o = Tool({"curves", "tablet", "pataremacol", "--from", "1", "--to", "1"});
    const auto f = Fields(Lines(o.out)[1]);
    // This is the next float above 2, which is 2 + 2^-22. The stream's default of six digits would
    // print it as 2, while nine digits are enough to tell any two floats apart.
    EXPECT_EQ(f[5], "2.00000024");
    EXPECT_EQ(f[6], "0.788259506");
}

TEST(PkTableItineraries, RowsFollowTheParticlesInListOrder) {
    const Output o = Tool({"itineraries", "tablet", "pataremacol"});
    ASSERT_EQ(o.status, 0);
    const auto lines = Lines(o.out);
    EXPECT_EQ(lines[0], "particle,step,minute,organ");
    EXPECT_EQ(lines[1].substr(0, 4), "0,0,");
    // 50 particles of three steps each after the patch of the last one.
    EXPECT_EQ(lines.size(), 151u);
    EXPECT_EQ(lines.back(), "49,2,1014,Bladder");
    // A successful run of this command still writes to the error stream: nine lines of counts.
    // Text there is no sign of failure, unlike for curves, where the first test expects none.
    const std::vector<std::string> log = Lines(o.err);
    ASSERT_EQ(log.size(), 9u);
    EXPECT_EQ(log.front(), "Hidden count : 0");
    EXPECT_EQ(log.back(), "Circulation count : 1");
}

TEST(PkTableItineraries, UnreleasedParticlesHaveNoRow) {
    const Output o = Tool({"itineraries", "suppository", "phormine", "--duration", "840"});
    ASSERT_EQ(o.status, 0);
    bool last = false;
    for (const auto& line : Lines(o.out)) {
        const auto particle = Fields(line)[0];
        // Particle numbers are compared as text, so the header row, whose first field is the word
        // particle, passes through without a conversion.
        last = last || particle == "48" || particle == "49";
    }
    EXPECT_FALSE(last);
    const Output none =
        Tool({"itineraries", "intravenous_injection", "phormine", "--duration", "0"});
    // A run of no minutes is still a valid table: the header and its line end, with no rows.
    EXPECT_EQ(none.out, "particle,step,minute,organ\n");
}

// The table's columns: the minute, the percent of the dose in the blood, and that amount of the
// dose over the drug's volume of distribution for the weight.
TEST(PkTableBlood, OneRowPerMinuteOfTheRunInMgPerLitre) {
    const Output o =
        Tool({"blood", "intravenous_injection", "pataremacol", "--dose", "1000", "--weight", "70"});
    ASSERT_EQ(o.status, 0) << o.err;
    const auto lines = Lines(o.out);
    ASSERT_EQ(lines.size(), 842u); // header, minutes 0 to 840
    EXPECT_EQ(lines[0], "minute,in_blood,mg_per_l");
    EXPECT_EQ(lines[1], "0,0,0");
    EXPECT_EQ(lines[121], "120,50,7.9365077"); // 500 mg in 0.9 L/kg x 70 kg
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto f = Fields(lines[i]);
        ASSERT_EQ(f.size(), 3u) << lines[i];
        EXPECT_EQ(std::stoi(f[0]), static_cast<int>(i) - 1);
        // Percent / 100 x 1000 mg, over 0.9 x 70 = 63 litres. The tolerance is needed because the
        // printed value carries rounding: 500 / 63 is 7.93650794, while the row for minute 120
        // shows 7.9365077.
        EXPECT_NEAR(std::stod(f[2]), std::stod(f[1]) / 100.0 * 1000.0 / 63.0, 1e-5) << lines[i];
    }
}

TEST(PkTableBlood, DoseAndWeightScaleTheConcentrationOnly) {
    // Runs the tool and returns one column as numbers, leaving out the header. In the blood table,
    // field 1 is the percent in the blood and field 2 the concentration.
    const auto column = [](const std::vector<std::string>& args,
                           std::size_t field) -> std::vector<double> {
        std::vector<double> values;
        const auto lines = Lines(Tool(args).out);
        for (std::size_t i = 1; i < lines.size(); ++i) {
            values.push_back(std::stod(Fields(lines[i])[field]));
        }
        return values;
    };
    // Defaults: the usual adult dose (50 mg of Phormine) and 70 kg.
    const auto usual = column({"blood", "suppository", "phormine"}, 2);
    // Twice the dose in half the weight: 2 x 2 gives the factor 4 checked minute by minute below.
    const auto heavier =
        column({"blood", "suppository", "phormine", "--dose", "100", "--weight", "35"}, 2);
    // The percent in the blood does not depend on the dose, so these two columns must be equal to
    // the last digit.
    EXPECT_EQ(column({"blood", "suppository", "phormine", "--dose", "50", "--weight", "70"}, 1),
              column({"blood", "suppository", "phormine", "--dose", "200"}, 1));
    // Fixes the length before the loop, which would otherwise pass without comparing anything if
    // the run gave no rows.
    ASSERT_EQ(usual.size(), 1440u);
    for (std::size_t t = 0; t < usual.size(); ++t) {
        EXPECT_NEAR(heavier[t], 4.0 * usual[t], 1e-6) << "minute " << t;
    }
    // The Phormine tablet never reaches the blood.
    for (const double c : column({"blood", "tablet", "phormine", "--dose", "200"}, 2)) {
        EXPECT_EQ(c, 0.0);
    }
}

TEST(PkTableSummary, EightRunsWithTheirEndLists) {
    const Output o = Tool({"summary"});
    ASSERT_EQ(o.status, 0);
    const auto lines = Lines(o.out);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "form,drug,duration,released,absorbed,degraded,eliminated,hidden,stomach,"
                        "liver,circulation,kidneys,bladder,colon,rectum_elim,rectum_release");
    // The last nine columns are where the particles ended, and they add up to the 50 particles: 1
    // + 39 + 10 here, 5 + 41 + 4 in the suppository row.
    EXPECT_EQ(lines[1], "tablet,pataremacol,998,100,80,20,99,0,0,0,1,0,39,10,0,0");
    EXPECT_EQ(lines[7], "suppository,phormine,1439,100,76,26,94,0,0,5,0,0,41,0,4,0");
}

TEST(PkTable, OutputIsTheSameFromRunToRun) {
    for (const auto& args :
         {std::vector<std::string>{"summary"},
          std::vector<std::string>{"itineraries", "suppository", "pataremacol"},
          std::vector<std::string>{"curves", "intravenous_injection", "phormine"}}) {
        // Both runs share one process, so state left behind by the first, such as an advanced
        // random generator, would show up in the second.
        const Output a = Tool(args);
        const Output b = Tool(args);
        EXPECT_EQ(a.out, b.out);
        EXPECT_EQ(a.err, b.err);
    }
}

// A stream that takes nothing, like standard output on a full disk.
class RefusingBuffer final : public std::streambuf {
protected:
    // The buffer has no storage of its own, so each character written ends up here, and returning
    // eof makes the stream record a failure.
    int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST(PkTable, ATableThatCannotBeWrittenIsReported) {
    for (const auto& args : {std::vector<std::string>{"summary"},
                             std::vector<std::string>{"curves", "tablet", "phormine"}}) {
        // Declared before the stream that points to it, so that it is destroyed after it.
        RefusingBuffer refusing;
        std::ostream out(&refusing);
        std::ostringstream err;
        EXPECT_EQ(RunPkTable(args, out, err), 1) << args[0];
        EXPECT_EQ(err.str(), "pktable: the table could not be written\n");
    }
}

TEST(PkTable, BadCommandLinesNameTheValueAndPrintNothingElse) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Each message is a fragment to be found in the first error line. The limits are tried from
    // just outside, such as weights 9 and 121 for 10-120. A number too large for a 32-bit int must
    // be reported as out of range, not as malformed. Names are case-sensitive, so 'Tablet' is
    // unknown.
    const Case cases[] = {
        {{}, "missing command"},
        {{"graph"}, "unknown command 'graph'"},
        {{"curves"}, "missing FORM"},
        {{"curves", "pill", "phormine"}, "unknown form 'pill'"},
        {{"curves", "tablet"}, "missing DRUG"},
        {{"curves", "tablet", "aspirin"}, "unknown drug 'aspirin'"},
        {{"curves", "Tablet", "phormine"}, "unknown form 'Tablet'"},
        {{"curves", "tablet", "phormine", "--from"}, "--from needs a value"},
        {{"curves", "tablet", "phormine", "--from", "-1"}, "--from -1 is outside 0-100000"},
        {{"curves", "tablet", "phormine", "--to", "100001"}, "--to 100001 is outside 0-100000"},
        {{"curves", "tablet", "phormine", "--to", "99999999999"}, "--to 99999999999 is outside"},
        {{"curves", "tablet", "phormine", "--to", "12x"}, "not '12x'"},
        {{"curves", "tablet", "phormine", "--to", ""}, "not ''"},
        {{"curves", "tablet", "phormine", "--from", "20", "--to", "10"},
         "--from 20 is after --to 10"},
        {{"curves", "tablet", "phormine", "--duration", "10"}, "unknown option '--duration'"},
        {{"itineraries", "tablet", "phormine", "--to", "10"}, "unknown option '--to'"},
        {{"itineraries", "tablet", "phormine", "--duration", "1e3"}, "not '1e3'"},
        {{"summary", "now"}, "unexpected argument 'now'"},
        {{"blood", "tablet", "phormine", "--weight", "9"}, "--weight 9 is outside 10-120"},
        {{"blood", "tablet", "phormine", "--weight", "121"}, "--weight 121 is outside 10-120"},
        {{"blood", "tablet", "phormine", "--weight", "70.5"}, "whole number of kilograms"},
        {{"blood", "tablet", "phormine", "--dose", "0"}, "--dose 0 is outside 1-100000"},
        {{"blood", "tablet", "phormine", "--dose", "ten"}, "whole number of milligrams"},
        {{"blood", "tablet", "phormine", "--dose", "10", "--dose", "20"},
         "'--dose' is given twice"},
        {{"blood", "tablet", "phormine", "--to", "10"}, "unknown option '--to'"},
        {{"blood", "tablet"}, "missing DRUG"},
    };
    for (const Case& c : cases) {
        const Output o = Tool(c.args);
        EXPECT_EQ(o.status, 2) << c.message;
        EXPECT_EQ(o.out, "") << c.message;
        const auto lines = Lines(o.err);
        // Stops the test before lines[0] is read from an empty list.
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines[0].find(c.message), std::string::npos) << lines[0];
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(lines[0].rfind("pktable: ", 0), 0u);
        EXPECT_NE(o.err.find("usage: pktable"), std::string::npos);
    }
}

} // namespace
} // namespace Quillon::Substance
