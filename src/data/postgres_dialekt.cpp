// Translating the local file's SQL for the PostgreSQL server (being built).
