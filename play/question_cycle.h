#pragma once
// The question cycle: the draw of the next item, a right and a wrong answer, the help and pass
// buttons, the change of stage and the stop of a game whose score is exhausted.
namespace orvane {

struct Programme;

void Question_suivante(Programme& prog);
void Traiter_bonne_réponse(Programme& prog);
void Traiter_mauvaise_réponse(Programme& prog);
void Aider(Programme& prog);
void Passer_question(Programme& prog);
void Etape_suivante(Programme& prog);
void Arrêter_partie(Programme& prog);

}  // namespace orvane
