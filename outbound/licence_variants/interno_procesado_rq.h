#pragma once

#include <QString>

// Client profile RQ (module MOD_MAIN_RQ): when a declaration is marked sent, the operation that its
// process reference code names is marked processed in the management database (INTN.INTPROCESADO
// 'S'). Only an import declaration that is neither IDA4 nor TLR1 and whose xml_ProcessRC is set and
// differs from its own IDENTIFICADOR_PROPIO qualifies; nothing happens for any other, nor for an
// empty number. Shows its own error message; the sending goes on.
void MarcarInternoProcesadoV2B(const QString &despacho);
