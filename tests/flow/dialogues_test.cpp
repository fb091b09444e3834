// The introduction and the place, date and time dialogues, driven key by key.
#include "flow/dialogues.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/introduction_text.h"
#include "flow/session.h"

namespace flowtest {
namespace {

using flow::DialogueResult;

// Today is Friday 15 March 2024 (a leap year) in every session.
constexpr std::string_view kTab = "         ";  // columns 1-9

// A row as RowText shows it: the text at column 10, trailing blanks dropped.
std::string At10(std::string_view text) {
  std::string row = std::string(kTab) + std::string(text);
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

// Answers in order: latitude, longitude, year, month, day, time(s), stop.
DialogueResult RunWith(Session& s, const std::vector<std::string>& answers) {
  for (const std::string& a : answers) s.frontend.Answer(a);
  s.screen.OpenScreen();
  DialogueResult result = DialogueResult::Continue;
  EXPECT_FALSE(s.Run([&] { result = flow::RunDialogues(s.screen, s.state); }))
      << "the dialogues asked more questions than scripted";
  EXPECT_TRUE(s.frontend.UsedUp()) << "the dialogues ended before the script";
  return result;
}

TEST(Introduction, RowsAtColumnTenAndEndsOnEnter) {
  Session s;
  s.frontend.Answer("");
  s.screen.OpenScreen();
  ASSERT_FALSE(s.Run([&] { flow::ShowIntroduction(s.screen); }));
  EXPECT_TRUE(s.frontend.UsedUp());
  const std::string v = s.Visible();
  EXPECT_EQ(RowText(v, 1), "");
  for (std::size_t i = 0; i < flow::kIntroductionLines.size(); ++i) {
    const std::string_view line = flow::kIntroductionLines[i];
    const int row = static_cast<int>(i) + 2;
    EXPECT_EQ(RowText(v, row), line.empty() ? "" : At10(line)) << "row " << row;
  }
  // The wording is the program's own, typos included.
  EXPECT_EQ(RowText(v, 2), At10("Ce programme calcule la position des étoiles, des planètes,"));
  EXPECT_EQ(RowText(v, 3),
            At10("de la lune et du soleil, ainsi que les éclipses de soleil et de lune."));
  EXPECT_EQ(RowText(v, 6),
            At10("cliquer desssus avec la souris ou les représenter chacune séparément"));
  EXPECT_EQ(RowText(v, 24), At10("Ecliipse totale de soleil: 29.4.1976 à 10:45 et 19°N, 8.2°E"));
  EXPECT_EQ(RowText(v, 26), At10("Transit de Mercure: 11.11.2019 à 15:00"));
  for (int row : {10, 18, 20, 27}) EXPECT_EQ(RowText(v, row), "") << "row " << row;
  EXPECT_EQ(RowText(v, 28), At10("Start avec la touche *Enter*?"));
}

TEST(Dialogues, EnterEverywhereKeepsTheDefaultsOnTheirRows) {
  Session s;
  EXPECT_EQ(RunWith(s, {"", "", "", "", "", "", ""}), DialogueResult::Continue);
  EXPECT_FLOAT_EQ(s.state.site.latitude_deg, 46.52f);
  EXPECT_FLOAT_EQ(s.state.site.longitude_deg, 6.63f);
  EXPECT_EQ(s.state.epoch.year, 2024.0f);
  EXPECT_EQ(s.state.epoch.month, 3.0f);
  EXPECT_EQ(s.state.epoch.day, 15.0f);
  EXPECT_EQ(s.state.epoch.gmt_h, 21.0f);

  const std::string v = s.Visible();
  const std::vector<std::pair<int, std::string>> rows = {
      {2, At10("Entrez les coordonnées du point d'obseervation:")},
      {3, At10("(Standard: Région de Lausanne, Latitude = +46.52 / Longitude = + 6.63)")},
      {5, At10("Latitude + au N, - au S jusqu'à +/- 89.9 ( 46.52 )?")},
      {7, At10("Longitude + für E, - für O ( 6.63 )?")},
      {9, At10("Entrez l'année JJJJ ( 2024 ); ?")},
      {10, At10("Elle est bissextile")},
      {12, At10("Entrez le mois MM ( 3 )?")},
      {14, At10("Entrez le jour JJ ( 15 )?")},
      {15, At10("Ce jour est un  vendredi")},
      {17, At10("Entrez l'heure GMT HH:MM (21:00)?")},
      {20, At10("Entrez S pour  STOP, ENTER pour continuer?")},
  };
  std::size_t next = 0;
  for (int row = 1; row <= 30; ++row) {
    if (next < rows.size() && rows[next].first == row) {
      EXPECT_EQ(RowText(v, row), rows[next].second) << "row " << row;
      ++next;
    } else {
      EXPECT_EQ(RowText(v, row), "") << "row " << row;
    }
  }
  // The answer is read right after "? " on the question's row.
  EXPECT_EQ(ColumnOf(v, 5, "? "), 60);
}

TEST(Dialogues, CoordinateAnswersAreReadAsTextWithoutBounds) {
  struct Case {
    std::string latitude, longitude;
    float expectedLatitude, expectedLongitude;
  };
  const std::vector<Case> cases = {
      {"-33.9", "18.4", -33.9f, 18.4f},
      {"N", "O", 0.0f, 0.0f},  // no leading number: 0
      {"95", "-200", 95.0f, -200.0f},
      {"12abc", "  7", 12.0f, 7.0f},
  };
  for (const Case& c : cases) {
    Session s;
    RunWith(s, {c.latitude, c.longitude, "", "", "", "", ""});
    EXPECT_FLOAT_EQ(s.state.site.latitude_deg, c.expectedLatitude) << c.latitude;
    EXPECT_FLOAT_EQ(s.state.site.longitude_deg, c.expectedLongitude) << c.longitude;
    EXPECT_EQ(RowText(s.Visible(), 5),
              At10("Latitude + au N, - au S jusqu'à +/- 89.9 ( 46.52 )? " + c.latitude));
  }
}

// A French decimal comma is the decimal point in the place and date answers;
// the echo shows how it was read.
TEST(Dialogues, DecimalCommaIsTheDecimalPoint) {
  Session s;
  RunWith(s, {"46,52", "-6,63", "1,5E3", "", "2,5E1", "", ""});
  EXPECT_FLOAT_EQ(s.state.site.latitude_deg, 46.52f);
  EXPECT_FLOAT_EQ(s.state.site.longitude_deg, -6.63f);
  EXPECT_EQ(s.state.epoch.year, 1500.0f);
  EXPECT_EQ(s.state.epoch.day, 25.0f);
  const std::string v = s.Visible();
  EXPECT_EQ(RowText(v, 5), At10("Latitude + au N, - au S jusqu'à +/- 89.9 ( 46.52 )? 46.52"));
  EXPECT_EQ(RowText(v, 7), At10("Longitude + für E, - für O ( 6.63 )? -6.63"));
  EXPECT_EQ(RowText(v, 9), At10("Entrez l'année JJJJ ( 2024 ); ? 1.5E3"));
  EXPECT_EQ(RowText(v, 14), At10("Entrez le jour JJ ( 15 )? 2.5E1"));
}

TEST(Dialogues, YearAndLeapRemarkOnTheAdjustedYear) {
  struct Case {
    std::string answer;
    float year;
    std::string remark;
  };
  const std::vector<Case> cases = {
      {"2000", 2000.0f, "Elle est bissextile"},
      {"-1", -1.0f, "Elle est bissextile"},  // the year before year 1 counts as 0
      {"1900", 1900.0f, "Elle n'est pas bissextile"},
      {"-44", -44.0f, "Elle n'est pas bissextile"},  // adjusted to -43
      {"1996", 1996.0f, "Elle est bissextile"},
      {"-4", -4.0f, "Elle n'est pas bissextile"},  // adjusted to -3
      {"", 2024.0f, "Elle est bissextile"},
  };
  for (const Case& c : cases) {
    Session s;
    RunWith(s, {"", "", c.answer, "", "", "", ""});
    EXPECT_EQ(s.state.epoch.year, c.year) << c.answer;
    const std::string v = s.Visible();
    EXPECT_EQ(RowText(v, 9), At10("Entrez l'année JJJJ ( 2024 ); ? " + c.answer)) << c.answer;
    EXPECT_EQ(RowText(v, 10), At10(c.remark)) << c.answer;
  }
}

TEST(Dialogues, MonthAboveTwelveAsksAgainWithTodaysDefault) {
  Session s;
  RunWith(s, {"", "", "", "13", "", "", "", ""});
  EXPECT_EQ(s.state.epoch.month, 3.0f);
  const std::string v = s.Visible();
  EXPECT_EQ(RowText(v, 12), At10("Entrez le mois MM ( 3 )? 13"));
  EXPECT_EQ(RowText(v, 13), "");
  EXPECT_EQ(RowText(v, 14), At10("Entrez le mois MM ( 3 )?"));
  EXPECT_EQ(RowText(v, 16), At10("Entrez le jour JJ ( 15 )?"));  // later rows move down
  EXPECT_EQ(RowText(v, 22), At10("Entrez S pour  STOP, ENTER pour continuer?"));
}

TEST(Dialogues, MonthAnswers) {
  struct Case {
    std::string keys;  // typed before Enter
    std::string echo;
    float month;
  };
  const std::vector<Case> cases = {
      {"0", "0", 3.0f},    // 0 keeps the default
      {"-3", "-3", -3.0f}, // no lower bound
      {"05", "0", 3.0f},   // after a leading 0 only "." is taken: the answer stays 0
      {"12", "12", 12.0f},
  };
  for (const Case& c : cases) {
    Session s;
    RunWith(s, {"", "", "", c.keys, "", "", ""});
    EXPECT_EQ(s.state.epoch.month, c.month) << c.keys;
    EXPECT_EQ(RowText(s.Visible(), 12), At10("Entrez le mois MM ( 3 )? " + c.echo)) << c.keys;
  }
}

TEST(Dialogues, DayAboveThirtyOneAsksAgainAndNothingChecksTheMonthLength) {
  {
    Session s;
    RunWith(s, {"", "", "", "", "32", "", "", ""});
    EXPECT_EQ(s.state.epoch.day, 15.0f);
    const std::string v = s.Visible();
    EXPECT_EQ(RowText(v, 14), At10("Entrez le jour JJ ( 15 )? 32"));
    EXPECT_EQ(RowText(v, 16), At10("Entrez le jour JJ ( 15 )?"));
    EXPECT_EQ(RowText(v, 17), At10("Ce jour est un  vendredi"));
  }
  {
    Session s;
    RunWith(s, {"", "", "", "2", "31", "", ""});
    EXPECT_EQ(s.state.epoch.month, 2.0f);
    EXPECT_EQ(s.state.epoch.day, 31.0f);
    // "31 February 2024" counts on into March: Saturday 2 March.
    EXPECT_EQ(RowText(s.Visible(), 15), At10("Ce jour est un  samedi"));
  }
}

TEST(Dialogues, RestartWithAOffersThePreviousDate) {
  Session s;
  s.state.restartChoice = "a";
  s.state.epoch = {1999.0f, 7.0f, 4.0f, 10.5f};
  // A rejected month stays the default after A, so it must be answered again.
  RunWith(s, {"", "", "", "13", "6", "", "", ""});
  EXPECT_EQ(s.state.epoch.year, 1999.0f);
  EXPECT_EQ(s.state.epoch.month, 6.0f);
  EXPECT_EQ(s.state.epoch.day, 4.0f);
  EXPECT_EQ(s.state.epoch.gmt_h, 21.0f);  // the hour is reset on every time question
  const std::string v = s.Visible();
  EXPECT_EQ(RowText(v, 9), At10("Entrez l'année JJJJ ( 1999 ); ?"));
  EXPECT_EQ(RowText(v, 10), At10("Elle n'est pas bissextile"));
  EXPECT_EQ(RowText(v, 12), At10("Entrez le mois MM ( 7 )? 13"));
  EXPECT_EQ(RowText(v, 14), At10("Entrez le mois MM ( 13 )? 6"));
  EXPECT_EQ(RowText(v, 16), At10("Entrez le jour JJ ( 4 )?"));
  EXPECT_EQ(RowText(v, 19), At10("Entrez l'heure GMT HH:MM (21:00)?"));
}

TEST(Dialogues, OtherRestartAnswersOfferTodaysDate) {
  for (const std::string choice : {"", "S", " A", "AA"}) {
    Session s;
    s.state.restartChoice = choice;
    s.state.epoch = {1999.0f, 7.0f, 4.0f, 10.5f};
    RunWith(s, {"", "", "", "", "", "", ""});
    EXPECT_EQ(s.state.epoch.year, 2024.0f) << choice;
    EXPECT_EQ(s.state.epoch.month, 3.0f) << choice;
    EXPECT_EQ(s.state.epoch.day, 15.0f) << choice;
  }
}

TEST(Dialogues, TimeAnswersByLength) {
  struct Case {
    std::string answer;
    float hours;
  };
  const std::vector<Case> cases = {
      {"9:30", 9.5f},      // length 4: hour part "9"
      {"21:45", 21.75f},
      {"24:00", 24.0f},    // 24 itself is accepted
      {"2130", 2.5f},      // length 4: hour part "2", minutes "30"
      {"21:30:00", 21.0f}, // minutes are the last two characters
      {"abcd", 0.0f},      // no numbers: 0 hours
      {"0:15", 0.25f},
      {"é:30", 0.5f},      // the length counts characters, not bytes
  };
  for (const Case& c : cases) {
    Session s;
    RunWith(s, {"", "", "", "", "", c.answer, ""});
    EXPECT_FLOAT_EQ(s.state.epoch.gmt_h, c.hours) << c.answer;
    const std::string v = s.Visible();
    EXPECT_EQ(RowText(v, 17), At10("Entrez l'heure GMT HH:MM (21:00)? " + c.answer));
    EXPECT_EQ(RowText(v, 20), At10("Entrez S pour  STOP, ENTER pour continuer?")) << c.answer;
  }
}

TEST(Dialogues, ShortTimeAnswersWarnAndAskAgain) {
  for (const std::string answer : {"7", "12:3", "abc", "ab:d"}) {
    Session s;
    RunWith(s, {"", "", "", "", "", answer, "", ""});
    EXPECT_EQ(s.state.epoch.gmt_h, 21.0f) << answer;
    const std::string v = s.Visible();
    EXPECT_EQ(RowText(v, 17), At10("Entrez l'heure GMT HH:MM (21:00)? " + answer));
    EXPECT_EQ(RowText(v, 18), "");
    EXPECT_EQ(RowText(v, 19), At10("attention au format!")) << answer;
    EXPECT_EQ(RowText(v, 20), "");
    EXPECT_EQ(RowText(v, 21), At10("Entrez l'heure GMT HH:MM (21:00)?")) << answer;
    EXPECT_EQ(RowText(v, 24), At10("Entrez S pour  STOP, ENTER pour continuer?"));
  }
}

TEST(Dialogues, TimeOutsideTheDayAsksAgainSilently) {
  for (const std::string answer : {"25:00", "-1:00", "24:01"}) {
    Session s;
    RunWith(s, {"", "", "", "", "", answer, "", ""});
    EXPECT_EQ(s.state.epoch.gmt_h, 21.0f) << answer;
    const std::string v = s.Visible();
    EXPECT_EQ(RowText(v, 18), "") << answer;
    EXPECT_EQ(RowText(v, 19), At10("Entrez l'heure GMT HH:MM (21:00)?")) << answer;
    EXPECT_EQ(RowText(v, 22), At10("Entrez S pour  STOP, ENTER pour continuer?"));
  }
}

TEST(Dialogues, StopAnswer) {
  struct Case {
    std::string answer;
    DialogueResult result;
  };
  const std::vector<Case> cases = {
      {"S", DialogueResult::Stop},      {"s", DialogueResult::Stop},
      {"", DialogueResult::Continue},   {" S", DialogueResult::Continue},
      {"SS", DialogueResult::Continue}, {"x", DialogueResult::Continue},
  };
  for (const Case& c : cases) {
    Session s;
    EXPECT_EQ(RunWith(s, {"", "", "", "", "", "", c.answer}), c.result) << "'" << c.answer << "'";
  }
}

}  // namespace
}  // namespace flowtest
