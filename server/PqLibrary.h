// libpq, loaded when the PostgreSQL store first connects rather than with the program: a game or
// server on SQLite never loads it nor the Kerberos, LDAP, TLS and SASL libraries it brings (see
// engine/base/SharedLibrary.h).
#pragma once

#include <libpq-fe.h>

#include "engine/base/SharedLibrary.h"

namespace hx::server {

struct PqLibrary : engine::LibraryTable<PqLibrary> {
    decltype(&::PQclear) clear = nullptr;
    decltype(&::PQcmdStatus) cmdStatus = nullptr;
    decltype(&::PQcmdTuples) cmdTuples = nullptr;
    decltype(&::PQconnectdb) connectdb = nullptr;
    decltype(&::PQenterPipelineMode) enterPipelineMode = nullptr;
    decltype(&::PQerrorMessage) errorMessage = nullptr;
    decltype(&::PQexec) exec = nullptr;
    decltype(&::PQexitPipelineMode) exitPipelineMode = nullptr;
    decltype(&::PQfinish) finish = nullptr;
    decltype(&::PQgetResult) getResult = nullptr;
    decltype(&::PQgetisnull) getisnull = nullptr;
    decltype(&::PQgetlength) getlength = nullptr;
    decltype(&::PQgetvalue) getvalue = nullptr;
    decltype(&::PQntuples) ntuples = nullptr;
    decltype(&::PQpipelineSync) pipelineSync = nullptr;
    decltype(&::PQresultErrorField) resultErrorField = nullptr;
    decltype(&::PQresultErrorMessage) resultErrorMessage = nullptr;
    decltype(&::PQresultStatus) resultStatus = nullptr;
    decltype(&::PQsendPrepare) sendPrepare = nullptr;
    decltype(&::PQsendQueryParams) sendQueryParams = nullptr;
    decltype(&::PQsendQueryPrepared) sendQueryPrepared = nullptr;
    decltype(&::PQsetClientEncoding) setClientEncoding = nullptr;
    decltype(&::PQsetNoticeProcessor) setNoticeProcessor = nullptr;
    decltype(&::PQstatus) status = nullptr;
    decltype(&::PQtransactionStatus) transactionStatus = nullptr;

    static constexpr const char* kName = "libpq";
    static constexpr const char* kFile = "libpq.so.5";
    void Bind(engine::SharedLibrary& library);
};

}  // namespace hx::server
