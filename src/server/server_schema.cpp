/*
 * Creates or brings up to date the shared database's roles, tables, functions, row policies and
 * grants in one transaction, and reports what it made or found. SetupSchema makes each missing
 * role and table from the constant lists and skips those already there. It then runs every entry
 * of Statements, each written so that rerunning it is harmless (IF NOT EXISTS, ON CONFLICT DO
 * NOTHING, CREATE OR REPLACE, DROP before CREATE), and finally grants connect on the named
 * database. Any failure rolls all of it back. SchemaPresent only tests whether the jobs table
 * exists.
 */
#include "server/server_schema.h"

#include <QSqlError>
#include <QSqlQuery>

namespace server {

namespace {

// Every statement below is a constant of this program, except the
// database's name in GRANT CONNECT, checked and quoted.
const char* const Tables[][2] = {
    {"soundmask_settings",
     "CREATE TABLE soundmask_settings ("
     " name text PRIMARY KEY,"
     " value integer NOT NULL CHECK (value BETWEEN 1 AND 86400))"},
    {"soundmask_jobs",
     "CREATE TABLE soundmask_jobs ("
     " number text PRIMARY KEY CHECK (length(number) BETWEEN 1 AND 64),"
     " client text NOT NULL DEFAULT '',"
     " estimator text NOT NULL DEFAULT session_user,"
     " status text NOT NULL DEFAULT 'open' CHECK (status IN ('open', 'quoted', 'sold')),"
     " last_change timestamptz NOT NULL DEFAULT now(),"
     " content bytea NOT NULL,"
     " price_list_version integer)"},
    {"soundmask_locks",
     "CREATE TABLE soundmask_locks ("
     " job text PRIMARY KEY REFERENCES soundmask_jobs(number) ON DELETE CASCADE,"
     " holder text NOT NULL,"
     " instance text NOT NULL,"
     " since timestamptz NOT NULL,"
     " heartbeat timestamptz NOT NULL)"},
    {"soundmask_price_lists",
     "CREATE TABLE soundmask_price_lists ("
     " version integer PRIMARY KEY CHECK (version >= 0),"
     " status text NOT NULL CHECK ((version = 0) = (status = 'draft')),"
     " published_at timestamptz,"
     " published_by text)"},
    {"soundmask_price_rows",
     "CREATE TABLE soundmask_price_rows ("
     " version integer NOT NULL REFERENCES soundmask_price_lists(version) ON DELETE CASCADE,"
     " table_name text NOT NULL CHECK (table_name ~ '^[A-Za-z_][A-Za-z0-9_]{0,62}$'),"
     " row_no integer NOT NULL CHECK (row_no >= 1),"
     " cells jsonb NOT NULL CHECK (jsonb_typeof(cells) = 'object'),"
     " PRIMARY KEY (version, table_name, row_no))"},
};

// Made in this order as NOLOGIN roles. The grants in Statements nest them: the editor role is a
// member of the estimator role and the admin role a member of the editor role, so an admin holds
// every right of the other two. The server functions test membership with pg_has_role.
const char* const Roles[] = {"soundmask_estimator", "soundmask_pricelist_editor", "soundmask_admin"};

// Run in array order on every setup, after the roles and tables exist, because later entries name
// the functions, tables and roles before them. The lock functions run as the owner and key a lock
// on job, user and instance. A lock is taken when it is free, already held by this copy, or its
// heartbeat is lock_expiry_seconds (45 by default) old. Publishing numbers the copy MAX(version)+1
// under an exclusive table lock, so two publishes never get the same version.
const char* const Statements[] = {
    // The job list reads the jobs newest change first.
    "CREATE INDEX IF NOT EXISTS soundmask_jobs_by_change ON soundmask_jobs (last_change DESC, number)",
    "INSERT INTO soundmask_settings (name, value) VALUES ('lock_expiry_seconds', 45)"
    " ON CONFLICT (name) DO NOTHING",
    "INSERT INTO soundmask_price_lists (version, status) VALUES (0, 'draft')"
    " ON CONFLICT (version) DO NOTHING",

    "CREATE OR REPLACE FUNCTION soundmask_lock_expiry() RETURNS integer"
    " LANGUAGE sql STABLE SET search_path = public, pg_temp AS $$"
    " SELECT COALESCE((SELECT value FROM soundmask_settings WHERE name = 'lock_expiry_seconds'), 45) $$",

    // Saving or deleting a job: never a sold one, never one another user
    // holds a live lock on; the last change is the server's time.
    "CREATE OR REPLACE FUNCTION soundmask_job_guard() RETURNS trigger"
    " LANGUAGE plpgsql SET search_path = public, pg_temp AS $$"
    " DECLARE h text; s timestamptz;"
    " BEGIN"
    "  IF OLD.status = 'sold' THEN"
    "   RAISE EXCEPTION 'Job % is sold and read-only.', OLD.number USING ERRCODE = '42501';"
    "  END IF;"
    "  SELECT holder, since INTO h, s FROM soundmask_locks WHERE job = OLD.number AND holder <> session_user"
    "   AND heartbeat > clock_timestamp() - make_interval(secs => soundmask_lock_expiry());"
    "  IF FOUND THEN"
    "   RAISE EXCEPTION 'Job % is open for editing by %.', OLD.number, h USING ERRCODE = '55P03';"
    "  END IF;"
    "  IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;"
    "  IF NEW.number <> OLD.number THEN"
    "   RAISE EXCEPTION 'A job keeps its number.' USING ERRCODE = '42501';"
    "  END IF;"
    "  NEW.last_change := now();"
    "  RETURN NEW;"
    " END $$",
    "DROP TRIGGER IF EXISTS soundmask_job_guard ON soundmask_jobs",
    "CREATE TRIGGER soundmask_job_guard BEFORE UPDATE OR DELETE ON soundmask_jobs"
    " FOR EACH ROW EXECUTE FUNCTION soundmask_job_guard()",

    // Locks.
    "CREATE OR REPLACE FUNCTION soundmask_take_lock(p_job text, p_instance text)"
    " RETURNS TABLE (taken boolean, lock_holder text, lock_since timestamptz)"
    " LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$"
    " DECLARE l soundmask_locks%ROWTYPE;"
    " BEGIN"
    "  IF NOT pg_has_role(session_user, 'soundmask_estimator', 'MEMBER') THEN"
    "   RAISE EXCEPTION 'Only an estimator may open a job for editing.' USING ERRCODE = '42501';"
    "  END IF;"
    "  IF NOT EXISTS (SELECT 1 FROM soundmask_jobs WHERE number = p_job) THEN"
    "   RAISE EXCEPTION 'There is no job %.', p_job USING ERRCODE = 'P0002';"
    "  END IF;"
    "  INSERT INTO soundmask_locks AS k (job, holder, instance, since, heartbeat)"
    "   VALUES (p_job, session_user, p_instance, clock_timestamp(), clock_timestamp())"
    "   ON CONFLICT (job) DO UPDATE SET holder = EXCLUDED.holder, instance = EXCLUDED.instance,"
    "    since = CASE WHEN k.holder = EXCLUDED.holder AND k.instance = EXCLUDED.instance"
    "            THEN k.since ELSE EXCLUDED.since END,"
    "    heartbeat = EXCLUDED.heartbeat"
    "   WHERE (k.holder = EXCLUDED.holder AND k.instance = EXCLUDED.instance)"
    "    OR k.heartbeat <= clock_timestamp() - make_interval(secs => soundmask_lock_expiry());"
    "  SELECT * INTO l FROM soundmask_locks WHERE job = p_job;"
    "  RETURN QUERY SELECT (l.holder = session_user AND l.instance = p_instance), l.holder, l.since;"
    " END $$",
    "CREATE OR REPLACE FUNCTION soundmask_heartbeat_lock(p_job text, p_instance text) RETURNS boolean"
    " LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$"
    " BEGIN"
    "  UPDATE soundmask_locks SET heartbeat = clock_timestamp()"
    "   WHERE job = p_job AND holder = session_user AND instance = p_instance;"
    "  RETURN FOUND;"
    " END $$",
    // A save of an open job: whether this copy holds a live lock on it; if
    // so the save is a beat, and the lock row is held until the saving
    // transaction ends (a taker waits for it, then finds the lock alive).
    // Not held: who holds it since when (none when nobody does or the
    // lapsed lock is still this copy's).
    "CREATE OR REPLACE FUNCTION soundmask_hold_lock(p_job text, p_instance text)"
    " RETURNS TABLE (held boolean, lock_holder text, lock_since timestamptz)"
    " LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$"
    " DECLARE l soundmask_locks%ROWTYPE;"
    " BEGIN"
    "  SELECT * INTO l FROM soundmask_locks WHERE job = p_job FOR UPDATE;"
    "  IF NOT FOUND THEN"
    "   RETURN QUERY SELECT false, NULL::text, NULL::timestamptz; RETURN;"
    "  END IF;"
    "  IF l.holder = session_user AND l.instance = p_instance THEN"
    "   IF l.heartbeat <= clock_timestamp() - make_interval(secs => soundmask_lock_expiry()) THEN"
    "    RETURN QUERY SELECT false, NULL::text, NULL::timestamptz; RETURN;"
    "   END IF;"
    "   UPDATE soundmask_locks SET heartbeat = clock_timestamp() WHERE job = p_job;"
    "   RETURN QUERY SELECT true, NULL::text, NULL::timestamptz; RETURN;"
    "  END IF;"
    "  RETURN QUERY SELECT false, l.holder, l.since;"
    " END $$",
    "CREATE OR REPLACE FUNCTION soundmask_release_lock(p_job text, p_instance text) RETURNS boolean"
    " LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$"
    " BEGIN"
    "  DELETE FROM soundmask_locks WHERE job = p_job AND holder = session_user AND instance = p_instance;"
    "  RETURN FOUND;"
    " END $$",
    "CREATE OR REPLACE FUNCTION soundmask_break_lock(p_job text) RETURNS boolean"
    " LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$"
    " BEGIN"
    "  IF NOT pg_has_role(session_user, 'soundmask_admin', 'MEMBER') THEN"
    "   RAISE EXCEPTION 'Only the administrator may break a lock.' USING ERRCODE = '42501';"
    "  END IF;"
    "  DELETE FROM soundmask_locks WHERE job = p_job;"
    "  RETURN FOUND;"
    " END $$",

    // Publishing: the draft copied as the next version, and every listening
    // copy told, in one transaction.
    "CREATE OR REPLACE FUNCTION soundmask_publish_price_list() RETURNS integer"
    " LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$"
    " DECLARE v integer;"
    " BEGIN"
    "  IF NOT pg_has_role(session_user, 'soundmask_pricelist_editor', 'MEMBER') THEN"
    "   RAISE EXCEPTION 'Only a price-list editor may publish the price list.' USING ERRCODE = '42501';"
    "  END IF;"
    "  LOCK TABLE soundmask_price_lists IN EXCLUSIVE MODE;"
    "  IF NOT EXISTS (SELECT 1 FROM soundmask_price_rows WHERE version = 0) THEN"
    "   RAISE EXCEPTION 'The draft price list is empty.' USING ERRCODE = '22023';"
    "  END IF;"
    "  SELECT COALESCE(MAX(version), 0) + 1 INTO v FROM soundmask_price_lists;"
    "  INSERT INTO soundmask_price_lists (version, status, published_at, published_by)"
    "   VALUES (v, 'published', clock_timestamp(), session_user);"
    "  INSERT INTO soundmask_price_rows (version, table_name, row_no, cells)"
    "   SELECT v, table_name, row_no, cells FROM soundmask_price_rows WHERE version = 0;"
    "  PERFORM pg_notify('soundmask_price_list', v::text);"
    "  RETURN v;"
    " END $$",

    // Row security: only the draft (version 0) is written by anyone but
    // the tables' owner (the publish function runs as the owner).
    "ALTER TABLE soundmask_price_rows ENABLE ROW LEVEL SECURITY",
    "ALTER TABLE soundmask_price_lists ENABLE ROW LEVEL SECURITY",
    "DROP POLICY IF EXISTS soundmask_read ON soundmask_price_rows",
    "CREATE POLICY soundmask_read ON soundmask_price_rows FOR SELECT USING (true)",
    "DROP POLICY IF EXISTS soundmask_draft ON soundmask_price_rows",
    "CREATE POLICY soundmask_draft ON soundmask_price_rows FOR ALL TO soundmask_pricelist_editor"
    " USING (version = 0) WITH CHECK (version = 0)",
    "DROP POLICY IF EXISTS soundmask_read ON soundmask_price_lists",
    "CREATE POLICY soundmask_read ON soundmask_price_lists FOR SELECT USING (true)",
    "DROP POLICY IF EXISTS soundmask_draft ON soundmask_price_lists",
    "CREATE POLICY soundmask_draft ON soundmask_price_lists FOR ALL TO soundmask_pricelist_editor"
    " USING (version = 0) WITH CHECK (version = 0)",

    // Grants.
    "REVOKE ALL ON soundmask_settings, soundmask_jobs, soundmask_locks, soundmask_price_lists,"
    " soundmask_price_rows FROM PUBLIC",
    "REVOKE ALL ON FUNCTION soundmask_take_lock(text, text), soundmask_heartbeat_lock(text, text),"
    " soundmask_hold_lock(text, text), soundmask_release_lock(text, text), soundmask_break_lock(text), soundmask_publish_price_list()"
    " FROM PUBLIC",
    "GRANT USAGE ON SCHEMA public TO soundmask_estimator",
    "GRANT SELECT ON soundmask_settings, soundmask_locks, soundmask_price_lists, soundmask_price_rows"
    " TO soundmask_estimator",
    "GRANT SELECT, INSERT, UPDATE ON soundmask_jobs TO soundmask_estimator",
    "GRANT EXECUTE ON FUNCTION soundmask_take_lock(text, text), soundmask_heartbeat_lock(text, text),"
    " soundmask_hold_lock(text, text), soundmask_release_lock(text, text) TO soundmask_estimator",
    "GRANT soundmask_estimator TO soundmask_pricelist_editor",
    "GRANT INSERT, UPDATE, DELETE ON soundmask_price_lists, soundmask_price_rows TO soundmask_pricelist_editor",
    "GRANT EXECUTE ON FUNCTION soundmask_publish_price_list() TO soundmask_pricelist_editor",
    "GRANT soundmask_pricelist_editor TO soundmask_admin",
    "GRANT DELETE ON soundmask_jobs TO soundmask_admin",
    "GRANT UPDATE ON soundmask_settings TO soundmask_admin",
    "GRANT EXECUTE ON FUNCTION soundmask_break_lock(text) TO soundmask_admin",
};

// Prefers the server's message, which carries the text of the functions' RAISE EXCEPTION, and
// falls back to the driver's combined text.
QString failureOf(const QSqlQuery& q)
{
    const QString t = q.lastError().databaseText().trimmed();
    return t.isEmpty() ? q.lastError().text().trimmed() : t;
}

// ok reports whether the lookup ran and the result whether it found a row, so a failed lookup (ok
// false) is told apart from a missing name (ok true, result false).
bool exists(QSqlDatabase& db, const char* sql, const QString& name, bool& ok)
{
    QSqlQuery q(db);
    q.prepare(QString::fromLatin1(sql));
    q.addBindValue(name);
    ok = q.exec();
    return ok && q.next();
}

} // namespace

// to_regclass gives NULL for a missing table instead of raising, so a fresh database answers
// false; a failed query answers false too.
bool SchemaPresent(QSqlDatabase& db)
{
    QSqlQuery q(db);
    return q.exec(QStringLiteral("SELECT to_regclass('public.soundmask_jobs') IS NOT NULL")) && q.next() &&
           q.value(0).toBool();
}

// Returns one line for each role and table made or found, plus a closing line for the statements;
// a failure returns only its reason, after the rollback.
platform::Outcome<QStringList> SetupSchema(QSqlDatabase& db, const QString& database)
{
    using R = platform::Outcome<QStringList>;
    // Checked first because the name is spliced into GRANT CONNECT, which takes no parameter.
    if (!IsPlainName(database))
        return R::Failed(QStringLiteral("The database name \"%1\" may hold only lower-case letters, digits and \"_\".").arg(database));
    QStringList done;
    // Role creation, tables, statements and the grant all commit or roll back together.
    if (!db.transaction()) return R::Failed(QStringLiteral("Cannot start a transaction: ") + db.lastError().text());
    {
        QSqlQuery quiet(db);  // no notices of what is already there
        // SET LOCAL silences notices, such as those of DROP … IF EXISTS, only until this
        // transaction ends.
        quiet.exec(QStringLiteral("SET LOCAL client_min_messages = warning"));
    }
    // Reads the reason from the failed query, then rolls back everything done so far.
    auto fail = [&](const QString& what, const QSqlQuery& q) {
        const QString why = failureOf(q);
        db.rollback();
        return R::Failed(QStringLiteral("%1: %2").arg(what, why));
    };
    for (const char* role : Roles) {
        const QString name = QString::fromLatin1(role);
        bool ok = false;
        const bool there = exists(db, "SELECT 1 FROM pg_roles WHERE rolname = ?", name, ok);
        QSqlQuery q(db);
        if (!ok) return fail(QStringLiteral("Cannot read the roles"), q);
        if (there) {
            done << QStringLiteral("The role %1 is already there.").arg(name);
            continue;
        }
        // The name is a constant of this program, quoted because CREATE ROLE takes no parameter.
        if (!q.exec(QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(QuotedName(name))))
            return fail(QStringLiteral("Cannot make the role %1").arg(name), q);
        done << QStringLiteral("Made the role %1.").arg(name);
    }
    for (const auto& t : Tables) {
        const QString name = QString::fromLatin1(t[0]);
        bool ok = false;
        // Only the name is looked up, so an existing table is left as it is even if its columns
        // differ from the CREATE text.
        const bool there = exists(db, "SELECT 1 FROM pg_tables WHERE schemaname = 'public' AND tablename = ?", name, ok);
        QSqlQuery q(db);
        if (!ok) return fail(QStringLiteral("Cannot read the tables"), q);
        if (there) {
            done << QStringLiteral("The table %1 is already there.").arg(name);
            continue;
        }
        if (!q.exec(QString::fromLatin1(t[1]))) return fail(QStringLiteral("Cannot make the table %1").arg(name), q);
        done << QStringLiteral("Made the table %1.").arg(name);
    }
    // A statement that fails ends the setup, and the rollback also undoes the roles and tables
    // made above.
    for (const char* s : Statements) {
        QSqlQuery q(db);
        if (!q.exec(QString::fromLatin1(s))) return fail(QStringLiteral("Cannot set up the database"), q);
    }
    {
        QSqlQuery q(db);
        // The database name can only be written as an identifier here, hence the check at the top
        // and the quoting.
        const QString grant = QStringLiteral("GRANT CONNECT ON DATABASE %1 TO soundmask_estimator").arg(QuotedName(database));
        if (!q.exec(grant)) return fail(QStringLiteral("Cannot grant the estimators the database"), q);
    }
    // The rollback after a failed commit keeps the connection from being left inside the failed
    // transaction.
    if (!db.commit()) {
        const QString why = db.lastError().text();
        db.rollback();
        return R::Failed(QStringLiteral("Cannot finish setting up the database: ") + why);
    }
    // Added only after the commit succeeds, since the statements report nothing item by item.
    done << QStringLiteral("Set the functions, rules and grants of the roles soundmask_estimator, "
                           "soundmask_pricelist_editor and soundmask_admin.");
    return done;
}

} // namespace server
