// The calendar by the patient's facts: her facts and their history keys, the campaigns, the rows each fact calls for,
// the birth date, the leave, month ends, the two audiences.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <type_traits>
#include <vector>

#include "dating/dating_rules.h"
#include "pregnancy_calendar/calendar_texts.h"
#include "pregnancy_calendar/pregnancy_calendar.h"

namespace ovalune {

namespace {

CalendarDate D(int y, unsigned m, unsigned d) { return CalendarDate::FromYmd(y, m, d); }
const RegionalSettings kFr = FrenchFranceSettings();

using E = CalendarEvent;
using C = RowCondition;

// One fact set, the others at their defaults.
PatientFacts RhesusFact(Rhesus r) {
    return {r, ToxoplasmosisImmunity::Unknown, false, Multiplicity::Single, std::nullopt};
}
PatientFacts ToxoplasmosisFact(ToxoplasmosisImmunity t) {
    return {Rhesus::Unknown, t, false, Multiplicity::Single, std::nullopt};
}
PatientFacts PrimiparaFact() {
    return {Rhesus::Unknown, ToxoplasmosisImmunity::Unknown, true, Multiplicity::Single, std::nullopt};
}
PatientFacts MultiplicityFact(Multiplicity m) {
    return {Rhesus::Unknown, ToxoplasmosisImmunity::Unknown, false, m, std::nullopt};
}
PatientFacts BirthFact(CalendarDate b) {
    return {Rhesus::Unknown, ToxoplasmosisImmunity::Unknown, false, Multiplicity::Single, b};
}

CalendarSchedule ScheduleOf(CalendarDate ddg, const CalendarInputs& inputs) {
    CalendarSchedule schedule;
    ComputeCalendarSchedule(ddg, inputs, schedule);
    return schedule;
}

CalendarInputs WithFacts(PatientFacts facts) {
    CalendarInputs inputs;
    inputs.facts = facts;
    return inputs;
}

CalendarInputs BornOn(CalendarDate birth) {
    CalendarInputs inputs;
    inputs.facts.birth = birth;
    return inputs;
}

// The rows point into the schedule, which must outlive them.
std::vector<const ScheduledEvent*> RowsOf(const CalendarSchedule& schedule, CalendarEvent event) {
    std::vector<const ScheduledEvent*> rows;
    for (const ScheduledEvent& e : schedule) {
        if (e.event == event) rows.push_back(&e);
    }
    return rows;
}
std::vector<const ScheduledEvent*> RowsOf(CalendarSchedule&& schedule, CalendarEvent event) = delete;

// ---------------------------------------------------------------------------------------
// The facts, their window texts and their history keys

TEST(PatientFacts, DefaultsAreUnknownUnknownNotPrimiparaSingleAndNoBirth) {
    const PatientFacts facts;
    EXPECT_EQ(facts.rhesus, Rhesus::Unknown);
    EXPECT_EQ(facts.toxoplasmosis, ToxoplasmosisImmunity::Unknown);
    EXPECT_FALSE(facts.primipara);
    EXPECT_EQ(facts.multiplicity, Multiplicity::Single);
    EXPECT_FALSE(facts.birth.has_value());
}

TEST(PatientFacts, EveryChoiceHasTheWindowsText) {
    EXPECT_EQ(RhesusText(Rhesus::Negative), "négatif");
    EXPECT_EQ(RhesusText(Rhesus::Positive), "positif");
    EXPECT_EQ(RhesusText(Rhesus::Unknown), "inconnu");
    EXPECT_EQ(ToxoplasmosisText(ToxoplasmosisImmunity::Immune), "immunisée");
    EXPECT_EQ(ToxoplasmosisText(ToxoplasmosisImmunity::NotImmune), "non immunisée");
    EXPECT_EQ(ToxoplasmosisText(ToxoplasmosisImmunity::Unknown), "inconnue");
    EXPECT_EQ(PrimiparaText(true), "oui");
    EXPECT_EQ(PrimiparaText(false), "non");
    EXPECT_EQ(MultiplicityText(Multiplicity::Single), "unique");
    EXPECT_EQ(MultiplicityText(Multiplicity::Twins), "gémellaire");
    EXPECT_EQ(MultiplicityText(Multiplicity::TripletsOrMore), "triple ou plus");
}

struct EntriesRow {
    const char* label;
    PatientFacts facts;
    std::vector<HistoryEntry> entries;
};

// The keys as a save writes them: `Rhésus=négatif`, `Toxoplasmose=non immunisée`,
// `Parité=primipare`, `Grossesse=gémellaire`, `Naissance de l'enfant=05/07/2027`.
TEST(PatientFactsHistory, FactsThatDifferFromTheDefaultsGiveTheirKeysAndComeBack) {
    const std::vector<EntriesRow> rows = {
        {"defaults: no key at all", {}, {}},
        {"Rh negative", RhesusFact(Rhesus::Negative), {{"Rhésus", "négatif"}}},
        {"Rh positive", RhesusFact(Rhesus::Positive), {{"Rhésus", "positif"}}},
        {"not immune", ToxoplasmosisFact(ToxoplasmosisImmunity::NotImmune), {{"Toxoplasmose", "non immunisée"}}},
        {"immune", ToxoplasmosisFact(ToxoplasmosisImmunity::Immune), {{"Toxoplasmose", "immunisée"}}},
        {"primipara", PrimiparaFact(), {{"Parité", "primipare"}}},
        {"twins", MultiplicityFact(Multiplicity::Twins), {{"Grossesse", "gémellaire"}}},
        {"triplets", MultiplicityFact(Multiplicity::TripletsOrMore), {{"Grossesse", "triple ou plus"}}},
        {"birth on 05/07/2027", BirthFact(D(2027, 7, 5)), {{"Naissance de l'enfant", "05/07/2027"}}},
        {"everything, in the keys' order",
         {Rhesus::Negative, ToxoplasmosisImmunity::NotImmune, true, Multiplicity::Twins, D(2027, 7, 5)},
         {{"Rhésus", "négatif"},
          {"Toxoplasmose", "non immunisée"},
          {"Parité", "primipare"},
          {"Grossesse", "gémellaire"},
          {"Naissance de l'enfant", "05/07/2027"}}},
    };
    for (const EntriesRow& r : rows) {
        EXPECT_EQ(PatientFactsEntries(r.facts, kFr), r.entries) << r.label;
        EXPECT_EQ(PatientFactsFromEntries(r.entries, kFr), r.facts) << r.label;
    }
}

TEST(PatientFactsHistory, TheBirthDateFollowsTheSettingsDateForm) {
    RegionalSettings us = kFr;
    us.shortDatePattern = "M/d/yyyy";
    const PatientFacts facts = BirthFact(D(2027, 7, 5));
    const std::vector<HistoryEntry> entries = {{"Naissance de l'enfant", "7/5/2027"}};
    EXPECT_EQ(PatientFactsEntries(facts, us), entries);
    EXPECT_EQ(PatientFactsFromEntries(entries, us), facts);
    EXPECT_EQ(PatientFactsFromEntries(entries, kFr), PatientFacts{}) << "7/5/2027 is no French date";
}

struct ReadRow {
    const char* label;
    std::vector<HistoryEntry> entries;
    PatientFacts facts;
};

TEST(PatientFactsHistory, ValuesThatNameNoChoiceReadAsTheDefaults) {
    const std::vector<ReadRow> rows = {
        {"Rhésus=inconnu is the default written out", {{"Rhésus", "inconnu"}}, {}},
        {"Rhésus=O négatif", {{"Rhésus", "O négatif"}}, {}},
        {"Rhésus=Négatif: values are exact", {{"Rhésus", "Négatif"}}, {}},
        {"Rhésus empty", {{"Rhésus", ""}}, {}},
        {"Toxoplasmose=inconnue", {{"Toxoplasmose", "inconnue"}}, {}},
        {"Toxoplasmose=négative", {{"Toxoplasmose", "négative"}}, {}},
        {"Parité=multipare", {{"Parité", "multipare"}}, {}},
        {"Parité=oui", {{"Parité", "oui"}}, {}},
        {"Grossesse=unique", {{"Grossesse", "unique"}}, {}},
        {"Grossesse=quadruple", {{"Grossesse", "quadruple"}}, {}},
        {"no such day", {{"Naissance de l'enfant", "31/02/2027"}}, {}},
        {"another date form", {{"Naissance de l'enfant", "2027-07-05"}}, {}},
        {"other keys are not facts", {{"DATE", "09/03/2003"}, {"SA", "12,5"}}, {}},
    };
    for (const ReadRow& r : rows) EXPECT_EQ(PatientFactsFromEntries(r.entries, kFr), r.facts) << r.label;
}

TEST(PatientFactsHistory, KeysMatchAsTheHistoryReaderMatchesThem) {
    const std::vector<ReadRow> rows = {
        {"ASCII case ignored",
         {{"rhésus", "négatif"}, {"PARITé", "primipare"}},
         {Rhesus::Negative, ToxoplasmosisImmunity::Unknown, true, Multiplicity::Single, std::nullopt}},
        {"the first of a name wins", {{"Rhésus", "positif"}, {"Rhésus", "négatif"}}, RhesusFact(Rhesus::Positive)},
        {"spaces around a value",
         {{"Toxoplasmose", " non immunisée "}},
         ToxoplasmosisFact(ToxoplasmosisImmunity::NotImmune)},
        {"among the consultation's keys",
         {{"DATE", "09/03/2003"}, {"Grossesse", "triple ou plus"}, {"SA", "12,5"}},
         MultiplicityFact(Multiplicity::TripletsOrMore)},
    };
    for (const ReadRow& r : rows) EXPECT_EQ(PatientFactsFromEntries(r.entries, kFr), r.facts) << r.label;
}

// ---------------------------------------------------------------------------------------
// Campaigns

struct CampaignRow {
    const char* label;
    CalendarDate first;
    CalendarDate last;
    VaccinationCampaign campaign;
    std::vector<CampaignPart> parts;
};

void ExpectParts(const CampaignParts& got, const std::vector<CampaignPart>& want, const char* label) {
    ASSERT_EQ(got.count, want.size()) << label;
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got.parts[i].first, want[i].first) << label << ", part " << i;
        EXPECT_EQ(got.parts[i].last, want[i].last) << label << ", part " << i;
        EXPECT_EQ(got.parts[i].opensYear, want[i].opensYear) << label << ", part " << i;
        EXPECT_EQ(got.parts[i].closesYear, want[i].closesYear) << label << ", part " << i;
    }
}

TEST(VaccinationCampaign, MainlandDefaults) {
    EXPECT_EQ(kMainlandRsvCampaign, (VaccinationCampaign{{9, 1}, {1, 31}}));
    EXPECT_EQ(kMainlandFluCampaign, (VaccinationCampaign{{10, 15}, {1, 31}}));
    EXPECT_EQ(VaccinationCampaigns{}.rsv, kMainlandRsvCampaign);
    EXPECT_EQ(VaccinationCampaigns{}.flu, kMainlandFluCampaign);
}

TEST(VaccinationCampaign, OnlyDaysThatExistMakeACampaign) {
    EXPECT_TRUE(IsDayOfTheYear({1, 31}));
    EXPECT_TRUE(IsDayOfTheYear({2, 29})) << "a leap year has it";
    EXPECT_FALSE(IsDayOfTheYear({2, 30}));
    EXPECT_FALSE(IsDayOfTheYear({4, 31}));
    EXPECT_TRUE(IsDayOfTheYear({12, 31}));
    EXPECT_FALSE(IsDayOfTheYear({0, 1}));
    EXPECT_FALSE(IsDayOfTheYear({13, 1}));
    EXPECT_FALSE(IsDayOfTheYear({10, 0}));
}

TEST(VaccinationCampaign, PartsOfASpanInEachSeason) {
    const VaccinationCampaign flu{{10, 15}, {1, 31}};
    const std::vector<CampaignRow> rows = {
        {"15/01-14/10/2027: the end of the 2026-27 season only (15/10/2027 is one day too late)",
         D(2027, 1, 15),
         D(2027, 10, 14),
         flu,
         {{D(2027, 1, 15), D(2027, 1, 31), 2026, 2027}}},
        {"15/01-15/10/2027: both seasons, the second for one day",
         D(2027, 1, 15),
         D(2027, 10, 15),
         flu,
         {{D(2027, 1, 15), D(2027, 1, 31), 2026, 2027}, {D(2027, 10, 15), D(2027, 10, 15), 2027, 2028}}},
        {"01/02-14/10/2027: between two seasons, none", D(2027, 2, 1), D(2027, 10, 14), flu, {}},
        {"01/11/2027-31/07/2028: inside one season across the new year",
         D(2027, 11, 1),
         D(2028, 7, 31),
         flu,
         {{D(2027, 11, 1), D(2028, 1, 31), 2027, 2028}}},
        {"a campaign within one year, 01/03-30/06",
         D(2027, 1, 15),
         D(2027, 10, 14),
         {{3, 1}, {6, 30}},
         {{D(2027, 3, 1), D(2027, 6, 30), 2027, 2027}}},
        {"closing on 29/02: 28/02 in a common year",
         D(2027, 1, 1),
         D(2027, 12, 31),
         {{12, 1}, {2, 29}},
         {{D(2027, 1, 1), D(2027, 2, 28), 2026, 2027}, {D(2027, 12, 1), D(2027, 12, 31), 2027, 2028}}},
        {"closing on 29/02: 29/02 in a leap year",
         D(2028, 1, 1),
         D(2028, 3, 31),
         {{12, 1}, {2, 29}},
         {{D(2028, 1, 1), D(2028, 2, 29), 2027, 2028}}},
        {"an empty span", D(2027, 11, 2), D(2027, 11, 1), flu, {}},
        {"a single day in the season",
         D(2027, 12, 25),
         D(2027, 12, 25),
         flu,
         {{D(2027, 12, 25), D(2027, 12, 25), 2027, 2028}}},
    };
    for (const CampaignRow& r : rows) ExpectParts(PartsInCampaign(r.first, r.last, r.campaign), r.parts, r.label);
}

// ---------------------------------------------------------------------------------------
// One DDG, every combination of facts
//
// DDG 15/01/2027 (a Friday), last-period equivalent 01/01/2027, DPA = DDG + 9 months =
// 15/10/2027; "S SA + j" = 01/01/2027 + 7 S + j; month k = [15/(k-1 months), 14/(k months)];
// the birth unknown, so B = DPA = 15/10/2027. Mainland campaigns.

struct WorkedRow {
    const char* computation;
    CalendarEvent event;
    DateSpan dates;
};

// The rows whatever the facts, but the term rows and the leave (see below).
const std::vector<WorkedRow> kCommonRows = {
    {"R2122-1: no later than DDG + 3 months - 1 = 14/04/2027", E::DeclarationAndFirstExam,
     DateSpan::NoLaterThan(D(2027, 1, 15), D(2027, 4, 14))},
    {"D532-1: DDG + 97 = 22/04/2027", E::DeclarationLegalLimit, DateSpan::OnDay(D(2027, 4, 22))},
    {"L2122-1: from DDG", E::EarlyPrenatalInterview, DateSpan::FromOnward(D(2027, 1, 15))},
    {"bilan: before the 24th week (23 SA + 0 j to + 6 j), so by 22 SA + 6 j = 01/01 + 160 = 10/06/2027",
     E::PrenatalPreventionCheck, DateSpan::NoLaterThan(D(2027, 1, 15), D(2027, 6, 10))},
    {"referent midwife: before the end of month 5, DDG + 5 months - 1 = 14/06/2027", E::ReferentMidwife,
     DateSpan::NoLaterThan(D(2027, 1, 15), D(2027, 6, 14))},
    {"11 SA + 0 j = 01/01 + 77 = 19/03; 13 SA + 6 j = 01/01 + 97 = 08/04", E::FirstTrimesterUltrasound,
     DateSpan::FromTo(D(2027, 3, 19), D(2027, 4, 8))},
    {"exam 2, month 4", E::CompulsoryExam2, DateSpan::FromTo(D(2027, 4, 15), D(2027, 5, 14))},
    {"exam 3, month 5", E::CompulsoryExam3, DateSpan::FromTo(D(2027, 5, 15), D(2027, 6, 14))},
    {"exam 4, month 6", E::CompulsoryExam4, DateSpan::FromTo(D(2027, 6, 15), D(2027, 7, 14))},
    {"exam 5, month 7", E::CompulsoryExam5, DateSpan::FromTo(D(2027, 7, 15), D(2027, 8, 14))},
    {"exam 6, month 8", E::CompulsoryExam6, DateSpan::FromTo(D(2027, 8, 15), D(2027, 9, 14))},
    {"exam 7, month 9, to DPA - 1", E::CompulsoryExam7, DateSpan::FromTo(D(2027, 9, 15), D(2027, 10, 14))},
    {"R2122-2 2°: HBs and blood count in month 6", E::HepatitisBAndBloodCount,
     DateSpan::FromTo(D(2027, 6, 15), D(2027, 7, 14))},
    {"20 SA + 0 j = 01/01 + 140 = 21/05; 24 SA + 6 j = 01/01 + 174 = 24/06", E::SecondTrimesterUltrasound,
     DateSpan::FromTo(D(2027, 5, 21), D(2027, 6, 24))},
    {"24 SA + 0 j = 01/01 + 168 = 18/06; 28 SA + 6 j = 01/01 + 202 = 22/07", E::GestationalDiabetesTest,
     DateSpan::FromTo(D(2027, 6, 18), D(2027, 7, 22))},
    {"whooping cough: 20 SA + 0 j = 21/05; 36 SA + 6 j = 01/01 + 258 = 16/09", E::WhoopingCoughVaccination,
     DateSpan::FromTo(D(2027, 5, 21), D(2027, 9, 16))},
    {"100 %: DPA - 4 months = 15/06 to B + 12 = 27/10/2027", E::FullMaternityCover,
     DateSpan::FromTo(D(2027, 6, 15), D(2027, 10, 27))},
    {"30 SA + 0 j = 30/07; 34 SA + 6 j = 02/09", E::ThirdTrimesterUltrasound,
     DateSpan::FromTo(D(2027, 7, 30), D(2027, 9, 2))},
    {"anaesthesia, month 8", E::AnaesthesiaConsultation, DateSpan::FromTo(D(2027, 8, 15), D(2027, 9, 14))},
    {"RSV: 32 SA + 0 j = 01/01 + 224 = 13/08 to 16/09, in the campaign from 01/09/2027", E::RsvVaccination,
     DateSpan::FromTo(D(2027, 9, 1), D(2027, 9, 16))},
    {"flu: DDG to B - 1 = 14/10/2027 in 15/10/2026-31/01/2027 only", E::FluVaccination,
     DateSpan::FromTo(D(2027, 1, 15), D(2027, 1, 31))},
    {"dental: DDG + 3 months = 15/04/2027 to B + 6 months - 1 = 15/04/2028 - 1 = 14/04/2028", E::DentalExam,
     DateSpan::FromTo(D(2027, 4, 15), D(2028, 4, 14))},
    {"22 SA + 0 j = 01/01 + 154 = 04/06", E::ViabilityThreshold, DateSpan::OnDay(D(2027, 6, 4))},
    {"37 SA + 0 j = 01/01 + 259 = 17/09", E::TermReached, DateSpan::OnDay(D(2027, 9, 17))},
    {"DPA", E::DueDate, DateSpan::OnDay(D(2027, 10, 15))},
    {"R2122-3: weeks 1 to 8 after B, B + 1 = 16/10 to B + 56 = 10/12/2027", E::PostnatalExam,
     DateSpan::FromTo(D(2027, 10, 16), D(2027, 12, 10))},
    {"L2122-1: weeks 4 to 8, B + 22 = 06/11 to B + 56 = 10/12/2027", E::EarlyPostnatalInterview,
     DateSpan::FromTo(D(2027, 11, 6), D(2027, 12, 10))},
    {"L2122-1: weeks 10 to 14, B + 64 = 18/12/2027 to B + 98 = 21/01/2028", E::SecondPostnatalInterview,
     DateSpan::FromTo(D(2027, 12, 18), D(2028, 1, 21))},
};

// The rows of one value of one fact: an event, its dates, and the condition it carries.
struct FactRow {
    CalendarEvent event;
    DateSpan dates;
    RowCondition condition;
};

const DateSpan kGenotyping = DateSpan::FromOnward(D(2027, 3, 19));        // 11 SA + 0 j = 01/01 + 77
const DateSpan kAntiD = DateSpan::FromTo(D(2027, 7, 9), D(2027, 7, 29));  // 27 SA + 0 j = + 189; 29 SA + 6 j = + 209
const DateSpan kAntiDAfterBirth = DateSpan::FromTo(D(2027, 10, 15), D(2027, 10, 18));  // B to B + 3
const DateSpan kMonth4 = DateSpan::FromTo(D(2027, 4, 15), D(2027, 5, 14));
const DateSpan kMonth5 = DateSpan::FromTo(D(2027, 5, 15), D(2027, 6, 14));
const DateSpan kMonth6 = DateSpan::FromTo(D(2027, 6, 15), D(2027, 7, 14));
const DateSpan kMonth7 = DateSpan::FromTo(D(2027, 7, 15), D(2027, 8, 14));
const DateSpan kMonth8 = DateSpan::FromTo(D(2027, 8, 15), D(2027, 9, 14));
const DateSpan kMonth9 = DateSpan::FromTo(D(2027, 9, 15), D(2027, 10, 14));
const DateSpan kFirstExam = DateSpan::NoLaterThan(D(2027, 1, 15), D(2027, 4, 14));

const std::map<Rhesus, std::vector<FactRow>> kRhesusRows = {
    {Rhesus::Negative,
     {{E::FetalRhdGenotyping, kGenotyping, C::None},
      {E::AntiDProphylaxis, kAntiD, C::None},
      {E::AntiDAfterBirth, kAntiDAfterBirth, C::None},
      {E::AntibodyScreeningMonth6, kMonth6, C::None},
      {E::AntibodyScreeningMonth8, kMonth8, C::None},
      {E::AntibodyScreeningMonth9, kMonth9, C::None}}},
    {Rhesus::Unknown,
     {{E::FetalRhdGenotyping, kGenotyping, C::IfRhNegative},
      {E::AntiDProphylaxis, kAntiD, C::IfRhNegative},
      {E::AntiDAfterBirth, kAntiDAfterBirth, C::IfRhNegative},
      {E::AntibodyScreeningMonth6, kMonth6, C::IfRhNegativeOrTransfused},
      {E::AntibodyScreeningMonth8, kMonth8, C::IfRhNegativeOrTransfused},
      {E::AntibodyScreeningMonth9, kMonth9, C::IfRhNegativeOrTransfused}}},
    // R2122-2: RAI for women « à rhésus négatif ou précédemment transfusées ».
    {Rhesus::Positive,
     {{E::AntibodyScreeningMonth6, kMonth6, C::IfTransfused},
      {E::AntibodyScreeningMonth8, kMonth8, C::IfTransfused},
      {E::AntibodyScreeningMonth9, kMonth9, C::IfTransfused}}},
};

const std::map<ToxoplasmosisImmunity, std::vector<FactRow>> kToxoplasmosisRows = {
    {ToxoplasmosisImmunity::Immune, {}},
    {ToxoplasmosisImmunity::Unknown,
     {{E::ToxoplasmosisFirstExam, kFirstExam, C::None},
      {E::ToxoplasmosisMonth4, kMonth4, C::IfNotImmune},
      {E::ToxoplasmosisMonth5, kMonth5, C::IfNotImmune},
      {E::ToxoplasmosisMonth6, kMonth6, C::IfNotImmune},
      {E::ToxoplasmosisMonth7, kMonth7, C::IfNotImmune},
      {E::ToxoplasmosisMonth8, kMonth8, C::IfNotImmune},
      {E::ToxoplasmosisMonth9, kMonth9, C::IfNotImmune},
      {E::ToxoplasmosisAtBirth, DateSpan::OnDay(D(2027, 10, 15)), C::IfNotImmune}}},
    {ToxoplasmosisImmunity::NotImmune,
     {{E::ToxoplasmosisFirstExam, kFirstExam, C::None},
      {E::ToxoplasmosisMonth4, kMonth4, C::None},
      {E::ToxoplasmosisMonth5, kMonth5, C::None},
      {E::ToxoplasmosisMonth6, kMonth6, C::None},
      {E::ToxoplasmosisMonth7, kMonth7, C::None},
      {E::ToxoplasmosisMonth8, kMonth8, C::None},
      {E::ToxoplasmosisMonth9, kMonth9, C::None},
      {E::ToxoplasmosisAtBirth, DateSpan::OnDay(D(2027, 10, 15)), C::None}}},
};

// L2122-1: « aux femmes primipares ou pour lesquelles ont été constatés des signes de la
// dépression du postpartum ou l'existence de facteurs de risques qui y exposent ».
const std::map<bool, RowCondition> kSecondInterviewCondition = {{true, C::None},
                                                                {false, C::IfPostpartumDepressionSigns}};

// The leave (P + Q weeks): prenatal DPA - 7 P to 14/10; postnatal 15/10 to DPA + 7 Q - 1;
// the pathological leave by DPA - 7 P - 1, and the 28 days after the postnatal leave.
// Single pregnancies add 41 SA + 0 j = 15/10 and 42 SA + 0 j = 01/01 + 294 = 22/10.
const std::map<Multiplicity, std::vector<FactRow>> kMultiplicityRows = {
    {Multiplicity::Single,
     {{E::PrenatalLeave, DateSpan::FromTo(D(2027, 9, 3), D(2027, 10, 14)), C::None},     // 15/10 - 42
      {E::PostnatalLeave, DateSpan::FromTo(D(2027, 10, 15), D(2027, 12, 23)), C::None},  // 15/10 + 69
      {E::PathologicalLeaveBeforeBirth, DateSpan::NoLaterThan(D(2027, 1, 15), D(2027, 9, 2)), C::None},
      {E::PathologicalLeaveAfterBirth, DateSpan::FromTo(D(2027, 12, 24), D(2028, 1, 20)), C::None},  // 23/12 + 28
      {E::ProlongedPregnancy, DateSpan::OnDay(D(2027, 10, 15)), C::None},
      {E::PostTerm, DateSpan::OnDay(D(2027, 10, 22)), C::None}}},
    {Multiplicity::Twins,
     {{E::PrenatalLeave, DateSpan::FromTo(D(2027, 7, 23), D(2027, 10, 14)), C::None},   // 15/10 - 84
      {E::PostnatalLeave, DateSpan::FromTo(D(2027, 10, 15), D(2028, 3, 16)), C::None},  // 15/10 + 153
      {E::PathologicalLeaveBeforeBirth, DateSpan::NoLaterThan(D(2027, 1, 15), D(2027, 7, 22)), C::None},
      {E::PathologicalLeaveAfterBirth, DateSpan::FromTo(D(2028, 3, 17), D(2028, 4, 13)), C::None}}},  // 16/03 + 28
    {Multiplicity::TripletsOrMore,
     {{E::PrenatalLeave, DateSpan::FromTo(D(2027, 4, 30), D(2027, 10, 14)), C::None},  // 15/10 - 168
      {E::PostnatalLeave, DateSpan::FromTo(D(2027, 10, 15), D(2028, 3, 16)), C::None},
      {E::PathologicalLeaveBeforeBirth, DateSpan::NoLaterThan(D(2027, 1, 15), D(2027, 4, 29)), C::None},
      {E::PathologicalLeaveAfterBirth, DateSpan::FromTo(D(2028, 3, 17), D(2028, 4, 13)), C::None}}},
};

TEST(CarePlan, EveryCombinationOfFactsGivesItsRowsWithTheirConditions) {
    for (const Rhesus rhesus : kRhesusChoices) {
        for (const ToxoplasmosisImmunity toxoplasmosis : kToxoplasmosisChoices) {
            for (const bool primipara : kPrimiparaChoices) {
                for (const Multiplicity multiplicity : kMultiplicityChoices) {
                    const PatientFacts facts{rhesus, toxoplasmosis, primipara, multiplicity, std::nullopt};
                    SCOPED_TRACE(testing::Message()
                                 << "Rh " << RhesusText(rhesus) << ", toxoplasmose " << ToxoplasmosisText(toxoplasmosis)
                                 << ", primipare " << PrimiparaText(primipara) << ", grossesse "
                                 << MultiplicityText(multiplicity));
                    std::map<CalendarEvent, FactRow> want;
                    for (const WorkedRow& r : kCommonRows) {
                        want.insert({r.event, {r.event, r.dates, C::None}});
                    }
                    want.at(E::SecondPostnatalInterview).condition = kSecondInterviewCondition.at(primipara);
                    for (const FactRow& r : kRhesusRows.at(rhesus)) want.insert({r.event, r});
                    for (const FactRow& r : kToxoplasmosisRows.at(toxoplasmosis)) want.insert({r.event, r});
                    for (const FactRow& r : kMultiplicityRows.at(multiplicity)) want.insert({r.event, r});

                    const CalendarSchedule schedule = ScheduleOf(D(2027, 1, 15), WithFacts(facts));
                    std::map<CalendarEvent, FactRow> got;
                    for (const ScheduledEvent& e : schedule) {
                        EXPECT_TRUE(got.insert({e.event, {e.event, e.dates, e.condition}}).second)
                            << "twice: event " << int(e.event);
                    }
                    for (const auto& [event, row] : want) {
                        const auto it = got.find(event);
                        if (it == got.end()) {
                            ADD_FAILURE() << "missing event " << int(event);
                            continue;
                        }
                        EXPECT_EQ(it->second.dates, row.dates) << "event " << int(event);
                        EXPECT_EQ(it->second.condition, row.condition) << "event " << int(event);
                    }
                    for (const auto& [event, row] : got) {
                        EXPECT_TRUE(want.contains(event)) << "unexpected event " << int(event);
                    }
                }
            }
        }
    }
}

TEST(CarePlan, TheCommonRowsNameTheirComputation) {
    // The same table, row by row, so that a failure names the rule.
    const CalendarSchedule schedule = ScheduleOf(D(2027, 1, 15), CalendarInputs{});
    for (const WorkedRow& r : kCommonRows) {
        const ScheduledEvent* e = schedule.Find(r.event);
        ASSERT_NE(e, nullptr) << r.computation;
        EXPECT_EQ(e->dates, r.dates) << r.computation;
    }
}

// Which rows follow B, and say so while it is not known.
TEST(CarePlan, RowsThatFollowTheBirthAreFlagged) {
    const std::vector<CalendarEvent> followBirth = {
        E::FullMaternityCover,
        E::PrenatalLeave,
        E::PostnatalLeave,
        E::PathologicalLeaveAfterBirth,
        E::AntiDAfterBirth,
        E::ToxoplasmosisAtBirth,
        E::DentalExam,
        E::PostnatalExam,
        E::EarlyPostnatalInterview,
        E::SecondPostnatalInterview,
    };
    const CalendarSchedule schedule = ScheduleOf(D(2027, 1, 15), CalendarInputs{});
    for (const ScheduledEvent& e : schedule) {
        const bool expected = std::find(followBirth.begin(), followBirth.end(), e.event) != followBirth.end();
        EXPECT_EQ(e.dependsOnBirth, expected) << "event " << int(e.event);
    }
}

// ---------------------------------------------------------------------------------------
// The birth date: before, on and after the DPA

struct BirthRow {
    const char* computation;
    CalendarDate birth;
    CalendarEvent event;
    DateSpan dates;
};

// DDG 15/01/2027, DPA 15/10/2027, a first child (6 + 10 weeks), the prenatal leave from
// DPA - 42 = 03/09/2027. Each B-dependent row for B = DPA - 40, - 15, - 1, DPA, + 1, + 15, + 40.
TEST(BirthDate, TheRowsAfterTheBirthFollowIt) {
    const std::vector<BirthRow> rows = {
        // B = DPA: as with the birth unknown.
        {"B = DPA: 100 % to B + 12 = 27/10", D(2027, 10, 15), E::FullMaternityCover,
         DateSpan::FromTo(D(2027, 6, 15), D(2027, 10, 27))},
        {"B = DPA: postnatal exam B + 1 = 16/10 to B + 56 = 10/12", D(2027, 10, 15), E::PostnatalExam,
         DateSpan::FromTo(D(2027, 10, 16), D(2027, 12, 10))},

        // B = DPA - 1 = 14/10/2027
        {"B - 1: 100 % to 14/10 + 12 = 26/10", D(2027, 10, 14), E::FullMaternityCover,
         DateSpan::FromTo(D(2027, 6, 15), D(2027, 10, 26))},
        {"B - 1: anti-D 14/10 to 17/10", D(2027, 10, 14), E::AntiDAfterBirth,
         DateSpan::FromTo(D(2027, 10, 14), D(2027, 10, 17))},
        {"B - 1: toxoplasmosis on 14/10", D(2027, 10, 14), E::ToxoplasmosisAtBirth, DateSpan::OnDay(D(2027, 10, 14))},
        {"B - 1: dental to 14/04/2028 - 1 = 13/04/2028", D(2027, 10, 14), E::DentalExam,
         DateSpan::FromTo(D(2027, 4, 15), D(2028, 4, 13))},
        {"B - 1: postnatal exam 15/10 to 14/10 + 56 = 09/12", D(2027, 10, 14), E::PostnatalExam,
         DateSpan::FromTo(D(2027, 10, 15), D(2027, 12, 9))},
        {"B - 1: interview 14/10 + 22 = 05/11 to 09/12", D(2027, 10, 14), E::EarlyPostnatalInterview,
         DateSpan::FromTo(D(2027, 11, 5), D(2027, 12, 9))},
        {"B - 1: second interview 14/10 + 64 = 17/12 to + 98 = 20/01/2028", D(2027, 10, 14),
         E::SecondPostnatalInterview, DateSpan::FromTo(D(2027, 12, 17), D(2028, 1, 20))},

        // B = DPA - 15 = 30/09/2027
        {"B - 15: 100 % to 30/09 + 12 = 12/10", D(2027, 9, 30), E::FullMaternityCover,
         DateSpan::FromTo(D(2027, 6, 15), D(2027, 10, 12))},
        {"B - 15: anti-D 30/09 to 03/10", D(2027, 9, 30), E::AntiDAfterBirth,
         DateSpan::FromTo(D(2027, 9, 30), D(2027, 10, 3))},
        {"B - 15: dental to 30/03/2028 - 1 = 29/03/2028", D(2027, 9, 30), E::DentalExam,
         DateSpan::FromTo(D(2027, 4, 15), D(2028, 3, 29))},
        {"B - 15: postnatal exam 01/10 to 30/09 + 56 = 25/11", D(2027, 9, 30), E::PostnatalExam,
         DateSpan::FromTo(D(2027, 10, 1), D(2027, 11, 25))},
        {"B - 15: interview 30/09 + 22 = 22/10 to 25/11", D(2027, 9, 30), E::EarlyPostnatalInterview,
         DateSpan::FromTo(D(2027, 10, 22), D(2027, 11, 25))},
        {"B - 15: second interview 30/09 + 64 = 03/12 to + 98 = 06/01/2028", D(2027, 9, 30),
         E::SecondPostnatalInterview, DateSpan::FromTo(D(2027, 12, 3), D(2028, 1, 6))},

        // B = DPA - 40 = 05/09/2027
        {"B - 40: 100 % to 05/09 + 12 = 17/09", D(2027, 9, 5), E::FullMaternityCover,
         DateSpan::FromTo(D(2027, 6, 15), D(2027, 9, 17))},
        {"B - 40: toxoplasmosis on 05/09", D(2027, 9, 5), E::ToxoplasmosisAtBirth, DateSpan::OnDay(D(2027, 9, 5))},
        {"B - 40: dental to 05/03/2028 - 1 = 04/03/2028", D(2027, 9, 5), E::DentalExam,
         DateSpan::FromTo(D(2027, 4, 15), D(2028, 3, 4))},
        {"B - 40: postnatal exam 06/09 to 05/09 + 56 = 31/10", D(2027, 9, 5), E::PostnatalExam,
         DateSpan::FromTo(D(2027, 9, 6), D(2027, 10, 31))},
        {"B - 40: interview 05/09 + 22 = 27/09 to 31/10", D(2027, 9, 5), E::EarlyPostnatalInterview,
         DateSpan::FromTo(D(2027, 9, 27), D(2027, 10, 31))},
        {"B - 40: second interview 05/09 + 64 = 08/11 to + 98 = 12/12", D(2027, 9, 5), E::SecondPostnatalInterview,
         DateSpan::FromTo(D(2027, 11, 8), D(2027, 12, 12))},

        // B = DPA + 1 = 16/10/2027
        {"B + 1: 100 % to 16/10 + 12 = 28/10", D(2027, 10, 16), E::FullMaternityCover,
         DateSpan::FromTo(D(2027, 6, 15), D(2027, 10, 28))},
        {"B + 1: anti-D 16/10 to 19/10", D(2027, 10, 16), E::AntiDAfterBirth,
         DateSpan::FromTo(D(2027, 10, 16), D(2027, 10, 19))},
        {"B + 1: dental to 16/04/2028 - 1 = 15/04/2028", D(2027, 10, 16), E::DentalExam,
         DateSpan::FromTo(D(2027, 4, 15), D(2028, 4, 15))},
        {"B + 1: postnatal exam 17/10 to 16/10 + 56 = 11/12", D(2027, 10, 16), E::PostnatalExam,
         DateSpan::FromTo(D(2027, 10, 17), D(2027, 12, 11))},
        {"B + 1: interview 16/10 + 22 = 07/11 to 11/12", D(2027, 10, 16), E::EarlyPostnatalInterview,
         DateSpan::FromTo(D(2027, 11, 7), D(2027, 12, 11))},
        {"B + 1: second interview 16/10 + 64 = 19/12 to + 98 = 22/01/2028", D(2027, 10, 16),
         E::SecondPostnatalInterview, DateSpan::FromTo(D(2027, 12, 19), D(2028, 1, 22))},

        // B = DPA + 15 = 30/10/2027
        {"B + 15: 100 % to 30/10 + 12 = 11/11", D(2027, 10, 30), E::FullMaternityCover,
         DateSpan::FromTo(D(2027, 6, 15), D(2027, 11, 11))},
        {"B + 15: dental to 30/04/2028 - 1 = 29/04/2028", D(2027, 10, 30), E::DentalExam,
         DateSpan::FromTo(D(2027, 4, 15), D(2028, 4, 29))},
        {"B + 15: postnatal exam 31/10 to 30/10 + 56 = 25/12", D(2027, 10, 30), E::PostnatalExam,
         DateSpan::FromTo(D(2027, 10, 31), D(2027, 12, 25))},
        {"B + 15: interview 30/10 + 22 = 21/11 to 25/12", D(2027, 10, 30), E::EarlyPostnatalInterview,
         DateSpan::FromTo(D(2027, 11, 21), D(2027, 12, 25))},
        {"B + 15: second interview 30/10 + 64 = 02/01/2028 to + 98 = 05/02/2028", D(2027, 10, 30),
         E::SecondPostnatalInterview, DateSpan::FromTo(D(2028, 1, 2), D(2028, 2, 5))},

        // B = DPA + 40 = 24/11/2027
        {"B + 40: 100 % to 24/11 + 12 = 06/12", D(2027, 11, 24), E::FullMaternityCover,
         DateSpan::FromTo(D(2027, 6, 15), D(2027, 12, 6))},
        {"B + 40: toxoplasmosis on 24/11", D(2027, 11, 24), E::ToxoplasmosisAtBirth, DateSpan::OnDay(D(2027, 11, 24))},
        {"B + 40: dental to 24/05/2028 - 1 = 23/05/2028", D(2027, 11, 24), E::DentalExam,
         DateSpan::FromTo(D(2027, 4, 15), D(2028, 5, 23))},
        {"B + 40: postnatal exam 25/11 to 24/11 + 56 = 19/01/2028", D(2027, 11, 24), E::PostnatalExam,
         DateSpan::FromTo(D(2027, 11, 25), D(2028, 1, 19))},
        {"B + 40: interview 24/11 + 22 = 16/12 to 19/01/2028", D(2027, 11, 24), E::EarlyPostnatalInterview,
         DateSpan::FromTo(D(2027, 12, 16), D(2028, 1, 19))},
        {"B + 40: second interview 24/11 + 64 = 27/01/2028 to + 98 = 01/03/2028 (29 days in February 2028)",
         D(2027, 11, 24), E::SecondPostnatalInterview, DateSpan::FromTo(D(2028, 1, 27), D(2028, 3, 1))},
    };
    for (const BirthRow& r : rows) {
        const CalendarSchedule schedule = ScheduleOf(D(2027, 1, 15), BornOn(r.birth));
        EXPECT_TRUE(schedule.birthKnown) << r.computation;
        EXPECT_EQ(schedule.birth, r.birth) << r.computation;
        const ScheduledEvent* e = schedule.Find(r.event);
        ASSERT_NE(e, nullptr) << r.computation;
        EXPECT_EQ(e->dates, r.dates) << r.computation;
    }
}

// A birth ends the pregnancy's rows. DDG 15/01/2027 (last period 01/01/2027), DPA 15/10/2027,
// born on 05/09/2027 (DPA - 40): what opens on or after the birth goes (month 9 from 15/09; 37 SA
// = 01/01 + 259 = 17/09; 41 and 42 SA), what runs across it ends on its eve, 04/09/2027; what
// ended before it, the due date and the rows after the birth stay.
TEST(BirthDate, AnEarlierBirthEndsThePregnancysRows) {
    const CalendarSchedule schedule = ScheduleOf(D(2027, 1, 15), BornOn(D(2027, 9, 5)));
    for (const E gone : {E::CompulsoryExam7, E::AntibodyScreeningMonth9, E::ToxoplasmosisMonth9, E::TermReached,
                         E::ProlongedPregnancy, E::PostTerm})
        EXPECT_EQ(schedule.Find(gone), nullptr) << int(gone);
    const struct {
        const char* computation;
        E event;
        DateSpan dates;
    } kept[] = {
        {"month 8, 15/08 to 14/09: to the eve", E::AntibodyScreeningMonth8,
         DateSpan::FromTo(D(2027, 8, 15), D(2027, 9, 4))},
        {"month 8: to the eve", E::AnaesthesiaConsultation, DateSpan::FromTo(D(2027, 8, 15), D(2027, 9, 4))},
        {"whooping cough 20 SA = 21/05 to 36 SA + 6 j = 16/09: to the eve", E::WhoopingCoughVaccination,
         DateSpan::FromTo(D(2027, 5, 21), D(2027, 9, 4))},
        {"RSV 32 SA = 13/08 to 16/09 in the campaign from 01/09: to the eve", E::RsvVaccination,
         DateSpan::FromTo(D(2027, 9, 1), D(2027, 9, 4))},
        {"third scan 30 SA = 30/07 to 34 SA + 6 j = 02/09: ended before", E::ThirdTrimesterUltrasound,
         DateSpan::FromTo(D(2027, 7, 30), D(2027, 9, 2))},
        {"the due date stays", E::DueDate, DateSpan::OnDay(D(2027, 10, 15))},
        {"postnatal exam B + 1 to B + 56", E::PostnatalExam, DateSpan::FromTo(D(2027, 9, 6), D(2027, 10, 31))},
    };
    for (const auto& k : kept) {
        const ScheduledEvent* e = schedule.Find(k.event);
        ASSERT_NE(e, nullptr) << k.computation;
        EXPECT_EQ(e->dates, k.dates) << k.computation;
    }
    EXPECT_TRUE(schedule.Find(E::AntibodyScreeningMonth8)->dependsOnBirth);
    EXPECT_FALSE(schedule.Find(E::ThirdTrimesterUltrasound)->dependsOnBirth);
}

// HCSP: influenza « quel que soit le trimestre », DDG to B - 1. With the birth on the DPA the
// last day is 14/10/2027 and the 2027-28 season (from 15/10/2027) is not reached.
// What the window says under a birth date it does not take. DDG 15/01/2027, DPA 15/10/2027,
// DPA + 56 = 10/12/2027; DDG 31/05/2003, DPA 29/02/2004 (clamped), + 56 = 25/04/2004.
TEST(BirthDate, TheWindowSaysWhyItDoesNotTakeADate) {
    EXPECT_EQ(BirthDateRefusedText(D(2027, 1, 15), kFr),
              "Naissance non prise en compte : la date doit se situer entre le 15/01/2027 (début de grossesse) et le "
              "10/12/2027 (8 semaines après la date prévue).");
    EXPECT_EQ(BirthDateRefusedText(D(2003, 5, 31), kFr),
              "Naissance non prise en compte : la date doit se situer entre le 31/05/2003 (début de grossesse) et le "
              "25/04/2004 (8 semaines après la date prévue).");
    EXPECT_TRUE(BirthDateAccepted(D(2003, 5, 31), D(2004, 4, 25)));
    EXPECT_FALSE(BirthDateAccepted(D(2003, 5, 31), D(2004, 4, 26)));
    EXPECT_EQ(BirthDateUnreadText("31/02/2027", false), "Naissance non prise en compte : le 31/02/2027 n'existe pas.");
    EXPECT_EQ(BirthDateUnreadText("05/07/202", true),
              "Naissance non prise en compte : la date « 05/07/202 » est incomplète.");
}

TEST(BirthDate, ALaterBirthReachesTheNextInfluenzaSeason) {
    struct FluRow {
        const char* computation;
        std::optional<CalendarDate> birth;
        std::vector<DateSpan> rows;
        std::vector<bool> dependsOnBirth;
    };
    const std::vector<FluRow> rows = {
        {"unknown: B - 1 = 14/10/2027, one season",
         std::nullopt,
         {DateSpan::FromTo(D(2027, 1, 15), D(2027, 1, 31))},
         {false}},
        {"B = DPA - 40 = 05/09: one season",
         D(2027, 9, 5),
         {DateSpan::FromTo(D(2027, 1, 15), D(2027, 1, 31))},
         {false}},
        {"B = DPA + 1 = 16/10: the second season for one day, 15/10",
         D(2027, 10, 16),
         {DateSpan::FromTo(D(2027, 1, 15), D(2027, 1, 31)), DateSpan::OnDay(D(2027, 10, 15))},
         {false, true}},
        {"B = DPA + 15 = 30/10: 15/10 to 29/10",
         D(2027, 10, 30),
         {DateSpan::FromTo(D(2027, 1, 15), D(2027, 1, 31)), DateSpan::FromTo(D(2027, 10, 15), D(2027, 10, 29))},
         {false, true}},
        {"B = DPA + 40 = 24/11: 15/10 to 23/11",
         D(2027, 11, 24),
         {DateSpan::FromTo(D(2027, 1, 15), D(2027, 1, 31)), DateSpan::FromTo(D(2027, 10, 15), D(2027, 11, 23))},
         {false, true}},
    };
    for (const FluRow& r : rows) {
        CalendarInputs inputs;
        inputs.facts.birth = r.birth;
        const CalendarSchedule schedule = ScheduleOf(D(2027, 1, 15), inputs);
        const std::vector<const ScheduledEvent*> flu = RowsOf(schedule, E::FluVaccination);
        ASSERT_EQ(flu.size(), r.rows.size()) << r.computation;
        for (std::size_t i = 0; i < flu.size(); ++i) {
            // A span of one day is written FromTo here: the dates, not the kind, are the rule's.
            EXPECT_EQ(flu[i]->dates.first, r.rows[i].first) << r.computation;
            EXPECT_EQ(flu[i]->dates.last, r.rows[i].last) << r.computation;
            EXPECT_EQ(flu[i]->dependsOnBirth, r.dependsOnBirth[i]) << r.computation;
        }
        EXPECT_EQ(flu[0]->campaignOpensYear, 2026) << r.computation;
        EXPECT_EQ(flu[0]->campaignClosesYear, 2027) << r.computation;
        if (flu.size() > 1) {
            EXPECT_EQ(flu[1]->campaignOpensYear, 2027) << r.computation;
            EXPECT_EQ(flu[1]->campaignClosesYear, 2028) << r.computation;
        }
    }
}

TEST(BirthDate, ADateOutsideThePregnancyCountsAsUnknown) {
    struct AcceptRow {
        const char* label;
        CalendarDate birth;
        bool accepted;
    };
    // DDG 15/01/2027, DPA 15/10/2027, DPA + 56 = 10/12/2027.
    const AcceptRow rows[] = {
        {"the day before DDG", D(2027, 1, 14), false},
        {"DDG itself", D(2027, 1, 15), true},
        {"DPA", D(2027, 10, 15), true},
        {"DPA + 56, the last day taken", D(2027, 12, 10), true},
        {"DPA + 57", D(2027, 12, 11), false},
        {"a year late, a typing error", D(2028, 10, 15), false},
    };
    for (const AcceptRow& r : rows) {
        EXPECT_EQ(BirthDateAccepted(D(2027, 1, 15), r.birth), r.accepted) << r.label;
        const CalendarSchedule schedule = ScheduleOf(D(2027, 1, 15), BornOn(r.birth));
        EXPECT_EQ(schedule.birthKnown, r.accepted) << r.label;
        EXPECT_EQ(schedule.birth, r.accepted ? r.birth : D(2027, 10, 15)) << r.label;
    }
}

// ---------------------------------------------------------------------------------------
// The leave of L1225-17 to L1225-20, worked by hand

struct LeaveRow {
    const char* computation;
    LeaveChoices choices;
    CalendarDate birth;
    std::optional<DateSpan> prenatal;
    DateSpan postnatal;
    DateSpan pathologicalBefore;
    DateSpan pathologicalAfter;
};

// DDG 15/01/2027, DPA 15/10/2027. L1225-17: « commence six semaines avant la date présumée
// de l'accouchement et se termine dix semaines après la date de celui-ci »; L1225-20: an
// early birth keeps the 16 (26, 34, 46) weeks. Leave of 6 + 10 weeks = 112 days from
// DPA - 42 = 03/09/2027.
TEST(MaternityLeave, TheBirthDateMovesTheLeaveAsTheLabourCodeSays) {
    const LeaveChoices first{};
    const LeaveChoices third{true, Multiplicity::Single};
    const LeaveChoices twins{false, Multiplicity::Twins};
    const std::vector<LeaveRow> rows = {
        {"on the DPA: 03/09-14/10 (42 days), 15/10-23/12 (70 days)", first, D(2027, 10, 15),
         DateSpan::FromTo(D(2027, 9, 3), D(2027, 10, 14)), DateSpan::FromTo(D(2027, 10, 15), D(2027, 12, 23)),
         DateSpan::NoLaterThan(D(2027, 1, 15), D(2027, 9, 2)), DateSpan::FromTo(D(2027, 12, 24), D(2028, 1, 20))},
        {"1 day early: 03/09-13/10 (41 days), 14/10 to DPA + 69 = 23/12 (71 days): 112 in all", first, D(2027, 10, 14),
         DateSpan::FromTo(D(2027, 9, 3), D(2027, 10, 13)), DateSpan::FromTo(D(2027, 10, 14), D(2027, 12, 23)),
         DateSpan::NoLaterThan(D(2027, 1, 15), D(2027, 9, 2)), DateSpan::FromTo(D(2027, 12, 24), D(2028, 1, 20))},
        {"15 days early: 03/09-29/09 (27 days), 30/09-23/12 (85 days)", first, D(2027, 9, 30),
         DateSpan::FromTo(D(2027, 9, 3), D(2027, 9, 29)), DateSpan::FromTo(D(2027, 9, 30), D(2027, 12, 23)),
         DateSpan::NoLaterThan(D(2027, 1, 15), D(2027, 9, 2)), DateSpan::FromTo(D(2027, 12, 24), D(2028, 1, 20))},
        {"40 days early, 05/09: 03/09-04/09 (2 days), 05/09-23/12 (110 days)", first, D(2027, 9, 5),
         DateSpan::FromTo(D(2027, 9, 3), D(2027, 9, 4)), DateSpan::FromTo(D(2027, 9, 5), D(2027, 12, 23)),
         DateSpan::NoLaterThan(D(2027, 1, 15), D(2027, 9, 2)), DateSpan::FromTo(D(2027, 12, 24), D(2028, 1, 20))},
        {"on the leave's first day, 03/09: no prenatal leave, 03/09 + 111 = 23/12; the pathological leave by 02/09",
         first, D(2027, 9, 3), std::nullopt, DateSpan::FromTo(D(2027, 9, 3), D(2027, 12, 23)),
         DateSpan::NoLaterThan(D(2027, 1, 15), D(2027, 9, 2)), DateSpan::FromTo(D(2027, 12, 24), D(2028, 1, 20))},
        {"60 days early, 16/08, before the leave: 16/08 + 111 = 05/12; the pathological leave by 15/08", first,
         D(2027, 8, 16), std::nullopt, DateSpan::FromTo(D(2027, 8, 16), D(2027, 12, 5)),
         DateSpan::NoLaterThan(D(2027, 1, 15), D(2027, 8, 15)), DateSpan::FromTo(D(2027, 12, 6), D(2028, 1, 2))},
        {"1 day late, 16/10: prenatal to 15/10, 16/10 + 69 = 24/12", first, D(2027, 10, 16),
         DateSpan::FromTo(D(2027, 9, 3), D(2027, 10, 15)), DateSpan::FromTo(D(2027, 10, 16), D(2027, 12, 24)),
         DateSpan::NoLaterThan(D(2027, 1, 15), D(2027, 9, 2)), DateSpan::FromTo(D(2027, 12, 25), D(2028, 1, 21))},
        {"15 days late, 30/10: prenatal to 29/10, 30/10 + 69 = 07/01/2028", first, D(2027, 10, 30),
         DateSpan::FromTo(D(2027, 9, 3), D(2027, 10, 29)), DateSpan::FromTo(D(2027, 10, 30), D(2028, 1, 7)),
         DateSpan::NoLaterThan(D(2027, 1, 15), D(2027, 9, 2)), DateSpan::FromTo(D(2028, 1, 8), D(2028, 2, 4))},
        {"40 days late, 24/11: prenatal to 23/11, 24/11 + 69 = 01/02/2028; + 28 = 29/02/2028", first, D(2027, 11, 24),
         DateSpan::FromTo(D(2027, 9, 3), D(2027, 11, 23)), DateSpan::FromTo(D(2027, 11, 24), D(2028, 2, 1)),
         DateSpan::NoLaterThan(D(2027, 1, 15), D(2027, 9, 2)), DateSpan::FromTo(D(2028, 2, 2), D(2028, 2, 29))},
        {"L1225-19, 8 + 18, 15 days late: from DPA - 56 = 20/08 to 29/10; 30/10 + 125 = 03/03/2028", third,
         D(2027, 10, 30), DateSpan::FromTo(D(2027, 8, 20), D(2027, 10, 29)),
         DateSpan::FromTo(D(2027, 10, 30), D(2028, 3, 3)), DateSpan::NoLaterThan(D(2027, 1, 15), D(2027, 8, 19)),
         DateSpan::FromTo(D(2028, 3, 4), D(2028, 3, 31))},
        {"L1225-18, twins 12 + 22, 15 days early: from DPA - 84 = 23/07 to 29/09; 30/09 to DPA + 153 = 16/03/2028",
         twins, D(2027, 9, 30), DateSpan::FromTo(D(2027, 7, 23), D(2027, 9, 29)),
         DateSpan::FromTo(D(2027, 9, 30), D(2028, 3, 16)), DateSpan::NoLaterThan(D(2027, 1, 15), D(2027, 7, 22)),
         DateSpan::FromTo(D(2028, 3, 17), D(2028, 4, 13))},
    };
    for (const LeaveRow& r : rows) {
        CalendarInputs inputs;
        inputs.atLeastTwoChildren = r.choices.atLeastTwoChildren;
        inputs.facts.multiplicity = r.choices.multiplicity;
        inputs.facts.birth = r.birth;
        const CalendarSchedule schedule = ScheduleOf(D(2027, 1, 15), inputs);
        const ScheduledEvent* prenatal = schedule.Find(E::PrenatalLeave);
        EXPECT_EQ(prenatal != nullptr, r.prenatal.has_value()) << r.computation;
        if (prenatal && r.prenatal) {
            EXPECT_EQ(prenatal->dates, *r.prenatal) << r.computation;
        }
        ASSERT_NE(schedule.Find(E::PostnatalLeave), nullptr) << r.computation;
        EXPECT_EQ(schedule.Find(E::PostnatalLeave)->dates, r.postnatal) << r.computation;
        ASSERT_NE(schedule.Find(E::PathologicalLeaveBeforeBirth), nullptr) << r.computation;
        EXPECT_EQ(schedule.Find(E::PathologicalLeaveBeforeBirth)->dates, r.pathologicalBefore) << r.computation;
        ASSERT_NE(schedule.Find(E::PathologicalLeaveAfterBirth), nullptr) << r.computation;
        EXPECT_EQ(schedule.Find(E::PathologicalLeaveAfterBirth)->dates, r.pathologicalAfter) << r.computation;
    }
}

// L1225-20 keeps the whole leave for any birth up to the DPA; a later birth lengthens it by
// its days after the DPA (the prenatal leave runs to B - 1, the postnatal leave is whole).
TEST(MaternityLeave, TheWholeLeaveIsKeptForEveryBirthDay) {
    for (const Multiplicity multiplicity : kMultiplicityChoices) {
        for (const bool children : {false, true}) {
            CalendarInputs inputs;
            inputs.atLeastTwoChildren = children;
            inputs.facts.multiplicity = multiplicity;
            const CalendarDate ddg = D(2027, 1, 15), dpa = D(2027, 10, 15);
            const LeaveWeeks weeks = MaternityLeaveWeeks(inputs.Leave());
            for (CalendarDate birth = ddg; birth <= D(2027, 12, 10); birth = AddDays(birth, 1)) {
                inputs.facts.birth = birth;
                const CalendarSchedule schedule = ScheduleOf(ddg, inputs);
                int days = 0;
                for (const CalendarEvent event : {E::PrenatalLeave, E::PostnatalLeave}) {
                    if (const ScheduledEvent* e = schedule.Find(event))
                        days += CalendarDaysBetween(e->dates.first, *e->dates.last) + 1;
                }
                const int late = std::max(0, CalendarDaysBetween(dpa, birth));
                ASSERT_EQ(days, 7 * (weeks.prenatal + weeks.postnatal) + late)
                    << FormatShortDate(birth, kFr) << ", " << MultiplicityText(multiplicity);
                ASSERT_EQ(schedule.Find(E::PostnatalLeave)->dates.first, birth) << FormatShortDate(birth, kFr);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------
// Month ends and leap days

struct SpanRow {
    const char* computation;
    CalendarDate ddg;
    std::optional<CalendarDate> birth;
    CalendarEvent event;
    DateSpan dates;
};

TEST(CarePlan, MonthEndsAndLeapDaysClampLikeTheDueDate) {
    const std::vector<SpanRow> rows = {
        // DDG 31/05/2003: last-period equivalent 17/05/2003, DPA 31/02 -> 29/02/2004 (leap).
        {"DDG 31/05/2003: RAI month 6 = 31/10/2003 to 31/11 -> 30/11, - 1 = 29/11/2003", D(2003, 5, 31), std::nullopt,
         E::AntibodyScreeningMonth6, DateSpan::FromTo(D(2003, 10, 31), D(2003, 11, 29))},
        {"DDG 31/05/2003: RAI month 9 = 31/01/2004 to 29/02/2004 - 1 = 28/02/2004", D(2003, 5, 31), std::nullopt,
         E::AntibodyScreeningMonth9, DateSpan::FromTo(D(2004, 1, 31), D(2004, 2, 28))},
        {"DDG 31/05/2003: toxoplasmosis month 5 = 31/09 -> 30/09/2003 to 31/10 - 1 = 30/10/2003", D(2003, 5, 31),
         std::nullopt, E::ToxoplasmosisMonth5, DateSpan::FromTo(D(2003, 9, 30), D(2003, 10, 30))},
        {"DDG 31/05/2003: HBs month 6 as RAI", D(2003, 5, 31), std::nullopt, E::HepatitisBAndBloodCount,
         DateSpan::FromTo(D(2003, 10, 31), D(2003, 11, 29))},
        {"DDG 31/05/2003: referent midwife by DDG + 5 months - 1 = 31/10 - 1 = 30/10/2003", D(2003, 5, 31),
         std::nullopt, E::ReferentMidwife, DateSpan::NoLaterThan(D(2003, 5, 31), D(2003, 10, 30))},
        {"DDG 31/05/2003: toxoplasmosis first exam by 31/08 - 1 = 30/08/2003", D(2003, 5, 31), std::nullopt,
         E::ToxoplasmosisFirstExam, DateSpan::NoLaterThan(D(2003, 5, 31), D(2003, 8, 30))},
        {"DDG 31/05/2003: bilan by 22 SA + 6 j = 17/05 + 160 = 24/10/2003", D(2003, 5, 31), std::nullopt,
         E::PrenatalPreventionCheck, DateSpan::NoLaterThan(D(2003, 5, 31), D(2003, 10, 24))},
        {"DDG 31/05/2003: dental 31/08/2003 to 29/02/2004 + 6 months = 29/08/2004, - 1 = 28/08/2004", D(2003, 5, 31),
         std::nullopt, E::DentalExam, DateSpan::FromTo(D(2003, 8, 31), D(2004, 8, 28))},
        {"DDG 31/05/2003: postnatal exam 01/03/2004 to 29/02 + 56 = 25/04/2004", D(2003, 5, 31), std::nullopt,
         E::PostnatalExam, DateSpan::FromTo(D(2004, 3, 1), D(2004, 4, 25))},
        {"DDG 31/05/2003: anti-D after the birth 29/02 to 03/03/2004", D(2003, 5, 31), std::nullopt, E::AntiDAfterBirth,
         DateSpan::FromTo(D(2004, 2, 29), D(2004, 3, 3))},

        // DDG 29/02/2028 (a leap day): last-period equivalent 15/02/2028, DPA 29/11/2028.
        {"DDG 29/02/2028: exam 2, month 4 = 29/05/2028 to 29/06 - 1 = 28/06/2028", D(2028, 2, 29), std::nullopt,
         E::CompulsoryExam2, DateSpan::FromTo(D(2028, 5, 29), D(2028, 6, 28))},
        {"DDG 29/02/2028: RAI month 6 = 29/07/2028 to 28/08/2028", D(2028, 2, 29), std::nullopt,
         E::AntibodyScreeningMonth6, DateSpan::FromTo(D(2028, 7, 29), D(2028, 8, 28))},
        {"DDG 29/02/2028: toxoplasmosis month 9 = 29/10/2028 to DPA - 1 = 28/11/2028", D(2028, 2, 29), std::nullopt,
         E::ToxoplasmosisMonth9, DateSpan::FromTo(D(2028, 10, 29), D(2028, 11, 28))},
        {"DDG 29/02/2028: dental to 29/11/2028 + 6 months = 29/05/2029, - 1 = 28/05/2029", D(2028, 2, 29), std::nullopt,
         E::DentalExam, DateSpan::FromTo(D(2028, 5, 29), D(2029, 5, 28))},
        {"DDG 29/02/2028: whooping cough 15/02 + 140 = 04/07 to + 258 = 04/07 + 118 = 30/10/2028 (29 days in "
         "February)",
         D(2028, 2, 29), std::nullopt, E::WhoopingCoughVaccination, DateSpan::FromTo(D(2028, 7, 4), D(2028, 10, 30))},
        {"DDG 29/02/2028: flu DDG to 28/11/2028 meets 15/10/2028-31/01/2029 only", D(2028, 2, 29), std::nullopt,
         E::FluVaccination, DateSpan::FromTo(D(2028, 10, 15), D(2028, 11, 28))},

        // DDG 31/12/2026: DPA 31/09 -> 30/09/2027; a birth on 31/08/2027 (DPA - 30).
        {"DDG 31/12/2026, B 31/08/2027: dental to 31/02/2028 -> 29/02/2028 (leap), - 1 = 28/02/2028", D(2026, 12, 31),
         D(2027, 8, 31), E::DentalExam, DateSpan::FromTo(D(2027, 3, 31), D(2028, 2, 28))},
        {"DDG 31/12/2026, B 31/08/2027: 100 % from DPA - 4 months = 30/05/2027 to 31/08 + 12 = 12/09/2027",
         D(2026, 12, 31), D(2027, 8, 31), E::FullMaternityCover, DateSpan::FromTo(D(2027, 5, 30), D(2027, 9, 12))},
        {"DDG 31/12/2026, B 31/08/2027: second interview 31/08 + 64 = 03/11 to + 98 = 07/12/2027", D(2026, 12, 31),
         D(2027, 8, 31), E::SecondPostnatalInterview, DateSpan::FromTo(D(2027, 11, 3), D(2027, 12, 7))},
    };
    for (const SpanRow& r : rows) {
        CalendarInputs inputs;
        inputs.facts.birth = r.birth;
        const CalendarSchedule schedule = ScheduleOf(r.ddg, inputs);
        const ScheduledEvent* e = schedule.Find(r.event);
        ASSERT_NE(e, nullptr) << r.computation;
        EXPECT_EQ(e->dates, r.dates) << r.computation;
    }
}

// ---------------------------------------------------------------------------------------
// RSV in and out of its campaign

TEST(CarePlan, RsvIsVaccinatedInTheCampaignOnlyAndSaysSoOutsideIt) {
    struct RsvRow {
        const char* computation;
        CalendarDate ddg;
        VaccinationCampaign campaign;
        std::vector<DateSpan> rows;
        bool outside;
    };
    const std::vector<RsvRow> rows = {
        {"DDG 15/01/2027: 13/08-16/09/2027, from 01/09 in the campaign",
         D(2027, 1, 15),
         kMainlandRsvCampaign,
         {DateSpan::FromTo(D(2027, 9, 1), D(2027, 9, 16))},
         false},
        {"DDG 15/04/2027: 01/04 + 224 = 11/11 to + 258 = 15/12/2027, all in it",
         D(2027, 4, 15),
         kMainlandRsvCampaign,
         {DateSpan::FromTo(D(2027, 11, 11), D(2027, 12, 15))},
         false},
        {"DDG 15/07/2027: 01/07 + 224 = 10/02/2028 to + 258 = 15/03/2028, after the campaign: the whole window",
         D(2027, 7, 15),
         kMainlandRsvCampaign,
         {DateSpan::FromTo(D(2028, 2, 10), D(2028, 3, 15))},
         true},
        {"DDG 15/01/2027, a campaign 10/09-31/08 with a gap: 13/08-31/08 and 10/09-16/09",
         D(2027, 1, 15),
         {{9, 10}, {8, 31}},
         {DateSpan::FromTo(D(2027, 8, 13), D(2027, 8, 31)), DateSpan::FromTo(D(2027, 9, 10), D(2027, 9, 16))},
         false},
    };
    for (const RsvRow& r : rows) {
        CalendarInputs inputs;
        inputs.campaigns.rsv = r.campaign;
        const CalendarSchedule schedule = ScheduleOf(r.ddg, inputs);
        const std::vector<const ScheduledEvent*> rsv = RowsOf(schedule, E::RsvVaccination);
        ASSERT_EQ(rsv.size(), r.rows.size()) << r.computation;
        for (std::size_t i = 0; i < rsv.size(); ++i) {
            EXPECT_EQ(rsv[i]->dates, r.rows[i]) << r.computation;
            EXPECT_EQ(rsv[i]->outsideCampaign, r.outside) << r.computation;
        }
    }
}

// ---------------------------------------------------------------------------------------
// The texts: the window's and the patient's

TEST(CarePlanTexts, TheWindowShowsConditionsAndTheAssumedBirth) {
    const PregnancyCalendar calendar = BuildPregnancyCalendar(D(2027, 1, 15), CalendarInputs{}, kFr);
    const auto row = [&](CalendarEvent event) -> const CalendarRow& {
        for (const CalendarRow& r : calendar.rows) {
            if (r.event == event) return r;
        }
        ADD_FAILURE() << "no row " << int(event);
        return calendar.rows.front();
    };
    EXPECT_EQ(LabelWithCondition(row(E::AntiDProphylaxis)), "Injection d'anti-D (300 µg) à 28 SA (si Rh négatif)");
    EXPECT_EQ(LabelWithCondition(row(E::AntibodyScreeningMonth8)),
              "RAI (recherche d'agglutinines irrégulières), 8e mois (si Rh négatif ou antécédent de transfusion)");
    EXPECT_EQ(row(E::AntibodyScreeningMonth8).note,
              "Après l'anti-D de 28 SA, un résultat positif est attendu (anti-D passif).");
    EXPECT_EQ(LabelWithCondition(row(E::ToxoplasmosisMonth6)),
              "Sérologie de la toxoplasmose (6e mois) (si non immunisée)");
    EXPECT_EQ(LabelWithCondition(row(E::SecondPostnatalInterview)),
              "Second entretien postnatal, peut être proposé (10e à 14e semaine) (si besoin : signes ou facteurs de "
              "risque de dépression du post-partum)");
    EXPECT_EQ(DatesWithAssumption(row(E::FullMaternityCover)),
              "du mardi 15 juin 2027 au mercredi 27 octobre 2027 (accouchement supposé à la DPA)");
    EXPECT_EQ(DatesWithAssumption(row(E::CompulsoryExam4)), "du mardi 15 juin 2027 au mercredi 14 juillet 2027");
    EXPECT_EQ(row(E::FluVaccination).label, "Vaccination contre la grippe, campagne 2026-2027");
    EXPECT_EQ(row(E::RsvVaccination).label,
              "Vaccination contre le VRS (Abrysvo), entre 32 et 36 SA, campagne 2027-2028");
    EXPECT_EQ(row(E::RsvVaccination).datesText, "du mercredi 01 septembre 2027 au jeudi 16 septembre 2027");
    EXPECT_NE(row(E::RsvVaccination).note.find("immunodéprimée"), std::string::npos);
    EXPECT_NE(row(E::RsvVaccination).note.find("prématuré"), std::string::npos);
    EXPECT_EQ(FormatWeeksAndDays(row(E::RsvVaccination).termDays), "34 SA + 5 j");  // 01/01 + 243
    EXPECT_FALSE(row(E::PostnatalExam).termShown);
    EXPECT_TRUE(row(E::PostnatalLeave).termShown);
    EXPECT_EQ(row(E::DueDate).source, "");
    EXPECT_EQ(calendar.notes, (std::vector<std::string>{kPrenatalLeaveCarryOverNote, kBirthAssumedNote}));

    // Facts known: no condition, no assumption.
    CalendarInputs known;
    known.facts = {Rhesus::Negative, ToxoplasmosisImmunity::NotImmune, true, Multiplicity::Single, D(2027, 10, 15)};
    const PregnancyCalendar settled = BuildPregnancyCalendar(D(2027, 1, 15), known, kFr);
    for (const CalendarRow& r : settled.rows) {
        EXPECT_EQ(r.condition, "") << r.label;
        EXPECT_EQ(r.assumption, "") << r.label;
    }
    EXPECT_EQ(settled.notes, (std::vector<std::string>{kPrenatalLeaveCarryOverNote}));

    // Rh positive: RAI on a past transfusion, without the passive anti-D.
    const PregnancyCalendar positive =
        BuildPregnancyCalendar(D(2027, 1, 15), WithFacts(RhesusFact(Rhesus::Positive)), kFr);
    for (const CalendarRow& r : positive.rows) {
        if (r.event != E::AntibodyScreeningMonth8) continue;
        EXPECT_EQ(LabelWithCondition(r),
                  "RAI (recherche d'agglutinines irrégulières), 8e mois (si antécédent de transfusion)");
        EXPECT_EQ(r.note, "");
    }
}

TEST(CarePlanTexts, AMultiplePregnancyHasOneNoteInsteadOfTheSingletonTermRows) {
    for (const Multiplicity multiplicity : {Multiplicity::Twins, Multiplicity::TripletsOrMore}) {
        const PregnancyCalendar calendar =
            BuildPregnancyCalendar(D(2027, 1, 15), WithFacts(MultiplicityFact(multiplicity)), kFr);
        for (const CalendarRow& r : calendar.rows) {
            EXPECT_NE(r.event, E::ProlongedPregnancy);
            EXPECT_NE(r.event, E::PostTerm);
        }
        EXPECT_EQ(calendar.notes.front(),
                  "Grossesse multiple : le terme et sa surveillance sont fixés par l'équipe de la maternité.");
        const PregnancyCalendar handout =
            BuildPregnancyCalendar(D(2027, 1, 15), WithFacts(MultiplicityFact(multiplicity)), kFr, Audience::Patient);
        EXPECT_EQ(handout.notes.at(1), kMultipleTermPatientNote);
    }
}

TEST(HandoutDate, TheFirstOfAMonthIsPremierAndNoDayHasALeadingZero) {
    const struct {
        CalendarDate date;
        const char* text;
    } rows[] = {
        {D(2027, 7, 1), "jeudi 1er juillet 2027"},  // 01/01/2027 a Friday, + 181 days = 25 weeks + 6
        {D(2027, 3, 2), "mardi 2 mars 2027"},       // + 60 = 8 weeks + 4
        {D(2027, 10, 15), "vendredi 15 octobre 2027"},
        {D(2028, 2, 29), "mardi 29 février 2028"},  // 01/01/2028 a Saturday, + 59 = 8 weeks + 3
        {D(2030, 1, 1), "mardi 1er janvier 2030"},
    };
    for (const auto& r : rows) EXPECT_EQ(FormatHandoutDate(r.date, kFr), r.text);
    EXPECT_EQ(FormatDateSpan(DateSpan::FromTo(D(2027, 9, 1), D(2027, 9, 16)), kFr, DateForm::Handout),
              "du mercredi 1er septembre 2027 au jeudi 16 septembre 2027");
}

TEST(CarePlanTexts, TheHandoutSpeaksToThePatient) {
    CalendarInputs inputs;
    inputs.facts.toxoplasmosis = ToxoplasmosisImmunity::NotImmune;
    const PregnancyCalendar handout = BuildPregnancyCalendar(D(2027, 1, 15), inputs, kFr, Audience::Patient);
    const auto find = [&](CalendarEvent event) -> const CalendarRow* {
        for (const CalendarRow& r : handout.rows) {
            if (r.event == event) return &r;
        }
        return nullptr;
    };
    for (const CalendarEvent hidden : {E::ViabilityThreshold, E::TermReached, E::ProlongedPregnancy, E::PostTerm,
                                       E::DeclarationLegalLimit, E::ToxoplasmosisMonth5, E::ToxoplasmosisMonth9,
                                       E::CompulsoryExam3, E::CompulsoryExam7, E::AntibodyScreeningMonth9}) {
        EXPECT_EQ(find(hidden), nullptr) << "event " << int(hidden);
    }
    // One row for several: the monthly exams (months 4 to 9: 15/04 to 14/10/2027), the RAI of
    // months 8 and 9 (15/08 to 14/10/2027).
    ASSERT_NE(find(E::CompulsoryExam2), nullptr);
    EXPECT_EQ(find(E::CompulsoryExam2)->label, "Examens prénataux (obligatoires), un chaque mois du 4e au 9e mois");
    EXPECT_EQ(find(E::CompulsoryExam2)->datesText, "du jeudi 15 avril 2027 au jeudi 14 octobre 2027");
    ASSERT_NE(find(E::AntibodyScreeningMonth8), nullptr);
    EXPECT_EQ(LabelWithCondition(*find(E::AntibodyScreeningMonth8)),
              "Prise de sang : recherche d'anticorps irréguliers (RAI), 8e et 9e mois (si rhésus négatif ou "
              "transfusion antérieure)");
    EXPECT_EQ(find(E::AntibodyScreeningMonth8)->datesText, "du dimanche 15 août 2027 au jeudi 14 octobre 2027");
    EXPECT_EQ(find(E::AntibodyScreeningMonth8)->note, "Après l'injection d'anti-D, un résultat positif est attendu.");
    ASSERT_NE(find(E::DeclarationAndFirstExam), nullptr);
    EXPECT_EQ(find(E::DeclarationAndFirstExam)->datesText,
              "de préférence au plus tard le mercredi 14 avril 2027 ; limite légale le jeudi 22 avril 2027");
    ASSERT_NE(find(E::ToxoplasmosisMonth4), nullptr);
    EXPECT_EQ(find(E::ToxoplasmosisMonth4)->datesText, "du jeudi 15 avril 2027 au jeudi 14 octobre 2027");
    ASSERT_NE(find(E::GestationalDiabetesTest), nullptr);
    const std::string glucose = find(E::GestationalDiabetesTest)->label;
    EXPECT_NE(glucose.find("glucose (HGPO)"), std::string::npos) << glucose;
    EXPECT_EQ(glucose.find("75 g"), std::string::npos) << glucose;
    ASSERT_NE(find(E::FirstTrimesterUltrasound), nullptr);
    EXPECT_EQ(find(E::FirstTrimesterUltrasound)->datesText, "du vendredi 19 mars 2027 au jeudi 8 avril 2027");
    ASSERT_NE(find(E::FullMaternityCover), nullptr);
    // The assumed birth: a star on each date it moves, one note for all of them.
    EXPECT_EQ(DatesWithAssumption(*find(E::FullMaternityCover)), "du mardi 15 juin 2027 au mercredi 27 octobre 2027 *");
    EXPECT_NE(std::find(handout.notes.begin(), handout.notes.end(),
                        "* Dates calculées pour une naissance à la date prévue : elles changeront selon la date "
                        "réelle de la naissance."),
              handout.notes.end());
    ASSERT_NE(find(E::AntiDProphylaxis), nullptr);
    EXPECT_EQ(find(E::AntiDProphylaxis)->condition, "si vous êtes de rhésus négatif");

    EXPECT_EQ(handout.notes.front(),
              "SA : semaines d'aménorrhée, comptées depuis le premier jour des dernières règles.");
    const std::vector<std::string> sources = DistinctSources(handout);
    EXPECT_EQ(std::find(sources.begin(), sources.end(), "Date de début de grossesse + 9 mois"), sources.end());
    EXPECT_NE(std::find(sources.begin(), sources.end(), "Code de la sécurité sociale, art. D532-1"), sources.end())
        << "the legal limit is in the declaration's row";
    EXPECT_EQ(std::find(sources.begin(), sources.end(), "OMS (CIM-10)"), sources.end()) << "no term rows";

    // In date order, as the window's.
    for (std::size_t i = 1; i < handout.rows.size(); ++i) {
        EXPECT_LE(handout.rows[i - 1].dates.first, handout.rows[i].dates.first) << handout.rows[i].label;
    }
}

// DDG 15/07/2026, last-period equivalent 01/07/2026: 32 SA + 0 j = + 224 = 10/02/2027 to
// 36 SA + 6 j = + 258 = 16/03/2027, outside the 1 September - 31 January campaign. The
// patient's label says the baby's antibody is preferred; the note that says it again goes.
TEST(CarePlanTexts, OutsideTheRsvCampaignThePatientReadsItOnce) {
    const PregnancyCalendar handout = BuildPregnancyCalendar(D(2026, 7, 15), CalendarInputs{}, kFr, Audience::Patient);
    const PregnancyCalendar window = BuildPregnancyCalendar(D(2026, 7, 15), CalendarInputs{}, kFr);
    for (const PregnancyCalendar* calendar : {&handout, &window}) {
        const auto rsv = std::find_if(calendar->rows.begin(), calendar->rows.end(),
                                      [](const CalendarRow& r) { return r.event == E::RsvVaccination; });
        ASSERT_NE(rsv, calendar->rows.end());
        EXPECT_TRUE(rsv->outsideCampaign);
        EXPECT_EQ(rsv->datesText, "du mercredi 10 février 2027 au mardi 16 mars 2027");
        if (calendar == &handout) {
            EXPECT_EQ(rsv->label,
                      "Vaccin contre le VRS : hors période de vaccination, un anticorps protecteur sera plutôt "
                      "proposé au bébé");
            EXPECT_EQ(rsv->note, "");
        } else {
            EXPECT_NE(rsv->note.find("hors campagne"), std::string::npos) << rsv->note;
        }
    }
}

// ---------------------------------------------------------------------------------------
// The text-free schedule

TEST(CalendarSchedule, HoldsNoTextAndGivesTheRowsTheCalendarDescribes) {
    static_assert(std::is_trivially_copyable_v<CalendarSchedule>, "no string, no vector: nothing allocated");
    CalendarInputs inputs;
    inputs.facts = {Rhesus::Unknown, ToxoplasmosisImmunity::Unknown, false, Multiplicity::Single, D(2027, 10, 30)};
    CalendarSchedule schedule;
    // One object filled for one patient, then another: nothing of the first is left.
    ComputeCalendarSchedule(D(2026, 3, 3), CalendarInputs{}, schedule);
    ComputeCalendarSchedule(D(2027, 1, 15), inputs, schedule);
    SortInDateOrder(schedule);
    const PregnancyCalendar calendar = BuildPregnancyCalendar(D(2027, 1, 15), inputs, kFr);
    ASSERT_EQ(calendar.rows.size(), schedule.size());
    for (std::size_t i = 0; i < schedule.size(); ++i) {
        EXPECT_EQ(calendar.rows[i].event, schedule[i].event) << i;
        EXPECT_EQ(calendar.rows[i].dates, schedule[i].dates) << i;
    }
    EXPECT_EQ(schedule.start, D(2027, 1, 15));
    EXPECT_EQ(schedule.due, D(2027, 10, 15));
    EXPECT_EQ(schedule.birth, D(2027, 10, 30));
    EXPECT_TRUE(schedule.birthKnown);
}

// Every start of two years, every birth day the calendar takes, the facts that give the
// most rows and a campaign that splits the RSV window: nothing is dropped, every span is
// in order, and the rows come out in date order.
TEST(CalendarSchedule, NeverFillsUpAndKeepsEverySpanInOrder) {
    CalendarInputs inputs;
    inputs.facts.rhesus = Rhesus::Negative;
    inputs.facts.toxoplasmosis = ToxoplasmosisImmunity::NotImmune;
    inputs.campaigns.rsv = {{9, 10}, {8, 31}};
    inputs.campaigns.flu = {{3, 1}, {1, 31}};  // eleven months: two seasons for most pregnancies
    CalendarSchedule schedule;
    std::size_t most = 0;
    for (CalendarDate ddg = D(2027, 1, 1); ddg <= D(2028, 12, 31); ddg = AddDays(ddg, 1)) {
        const CalendarDate latest = AddDays(DueDateFromConception(ddg), kLatestBirthAfterDueDays);
        for (CalendarDate birth = ddg; birth <= latest; birth = AddDays(birth, 9)) {
            inputs.facts.birth = birth;
            ComputeCalendarSchedule(ddg, inputs, schedule);
            ASSERT_LT(schedule.size(), CalendarSchedule::kCapacity) << FormatShortDate(ddg, kFr);
            most = std::max(most, schedule.size());
            for (const ScheduledEvent& e : schedule) {
                if (e.dates.last) {
                    ASSERT_LE(e.dates.first, *e.dates.last) << int(e.event) << " " << FormatShortDate(ddg, kFr);
                }
            }
            SortInDateOrder(schedule);
            for (std::size_t i = 1; i < schedule.size(); ++i) ASSERT_FALSE(InDateOrder(schedule[i], schedule[i - 1]));
        }
    }
    EXPECT_EQ(most, 50u) << "the count kCapacity is sized for";
}

}  // namespace

}  // namespace ovalune
