// The words for a batch that deserves a question before it runs (engine/batch_risks.h):
// what it would rename and where, with the first names; the window asks, tavrel-cli
// refuses without --yes.
#pragma once

#include "engine/batch_risks.h"

#include <QString>

namespace tavrel::texts {

// What the batch would rename that deserves a question, in one or two sentences.
QString riskDescription(const engine::BatchRisks& risks, const engine::BatchRequest& request);

// The window's question, Não by default.
QString riskQuestion(const engine::BatchRisks& risks, const engine::BatchRequest& request);

// tavrel-cli's refusal, with what makes the batch go on.
QString riskRefusal(const engine::BatchRisks& risks, const engine::BatchRequest& request);

} // namespace tavrel::texts
