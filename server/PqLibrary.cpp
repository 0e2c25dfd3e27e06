/*
 * Fills the function table through which the PostgreSQL store calls libpq, pairing the exported
 * name of each function with the member that is to hold its address.
 */
#include "server/PqLibrary.h"

namespace hx::server {

// The names are plain strings, so the compiler can't tell when one is paired with the wrong
// member: such a call would go through a pointer of another function's type. A member added to the
// table needs its line here too, or it stays null.
void PqLibrary::Bind(engine::SharedLibrary& library) {
    library.Find("PQclear", clear);
    library.Find("PQcmdStatus", cmdStatus);
    library.Find("PQcmdTuples", cmdTuples);
    library.Find("PQconnectdb", connectdb);
    library.Find("PQenterPipelineMode", enterPipelineMode);
    library.Find("PQerrorMessage", errorMessage);
    library.Find("PQexec", exec);
    library.Find("PQexitPipelineMode", exitPipelineMode);
    library.Find("PQfinish", finish);
    library.Find("PQgetResult", getResult);
    library.Find("PQgetisnull", getisnull);
    library.Find("PQgetlength", getlength);
    library.Find("PQgetvalue", getvalue);
    library.Find("PQntuples", ntuples);
    library.Find("PQpipelineSync", pipelineSync);
    library.Find("PQresultErrorField", resultErrorField);
    library.Find("PQresultErrorMessage", resultErrorMessage);
    library.Find("PQresultStatus", resultStatus);
    library.Find("PQsendPrepare", sendPrepare);
    library.Find("PQsendQueryParams", sendQueryParams);
    library.Find("PQsendQueryPrepared", sendQueryPrepared);
    library.Find("PQsetClientEncoding", setClientEncoding);
    library.Find("PQsetNoticeProcessor", setNoticeProcessor);
    library.Find("PQstatus", status);
    library.Find("PQtransactionStatus", transactionStatus);
}

}  // namespace hx::server
