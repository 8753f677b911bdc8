#pragma once
// What a game costs: the penalty of a wrong answer, the charge of a question given up, and the
// score of a stopped game.
#include <cstdint>

namespace orvane {

struct Programme;

// The score after a wrong answer charged 2^k points; the points are also added to the statistics
// of the item asked. In learning mode the score is returned unchanged.
int32_t Score_pénalisé(Programme& prog, int32_t score, int16_t k);
// Charges what is left of the current question's 1023 points (nothing before a wrong answer).
int32_t Score_question_abandonnée(Programme& prog);
// Replaces the score by the (negative) score of a game stopped before its end.
void Calculer_score_interrompu(Programme& prog);

}  // namespace orvane
