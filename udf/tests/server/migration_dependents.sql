-- The objects of a database on the legacy declarations that call every
-- Tessarin function, as migration_test.sh makes them before the migration:
-- views, procedures, a trigger, computed columns, check constraints and
-- expression indexes, over rows that hold NULLs, non-finite quotients and
-- texts with a zero byte, using the truth values as the INTEGERs they are
-- (= 1, + 0, stored into INTEGER).  @READABLE_FILE@ is a file the engine
-- can read.  migration_probe.sql reads what they answer.
create table args (
  id integer not null primary key,
  a double precision, b double precision, n smallint,
  s varchar(300) character set utf8, p varchar(300) character set utf8,
  ts timestamp,
  c_change computed by (percent_change(a, b)),
  c_canting computed by (format_canting(a)),
  c_equal computed by (strings_are_equal(s, upper(s))),
  c_valid computed by (file_validate(p)),
  c_match computed by (regex_substring(s, '[0-9]+', 'none')));
insert into args values (1, 200, 150, 2, 'Order 12345 shipped', '@READABLE_FILE@',
  timestamp '2024-02-29 13:05:09');
insert into args (id) values (2);
insert into args values (3, 0, 5, 3, '1/250', '@READABLE_FILE@' || ascii_char(0) || 'x', null);
insert into args values (4, 0, 0, null, 'ab' || ascii_char(0) || 'AB', '', timestamp '1999-12-31 23:59:59');
insert into args values (5, -0.25, 0.025, 4, '  12.345 m', '@READABLE_FILE@.missing', timestamp '2024-01-01 00:00:00');
insert into args values (6, 8, 9, 1, null, null, null);
commit;

create view v_texts (id, ff, fc, fl, fd, fa, flat, flon, flat_iso, flon_iso, fcant,
    ft, rx, eq, eq_plus, fv, fv_is_1) as
  select id, format_float(a, 0, n), format_float_c(s, n), format_float_locale(s, n),
         format_degree(n), format_angle(a), format_latitude(a), format_longitude(a),
         format_latitude_iso_6709(a), format_longitude_iso_6709(a), format_canting(a),
         format_time(ts, '%a %d %b %Y %H:%M:%S'), regex_substring(s, '[0-9]+', 'none'),
         strings_are_equal(s, upper(s)), strings_are_equal(s, upper(s)) + 0,
         file_validate(p), iif(file_validate(p) = 1, 'readable', 'not readable')
  from args;
create view v_numbers (id, pc, pd, pr, pa) as
  select id, percent_change(a, b), percent_difference(a, b), percent_ratio(a, b),
         parse_canting(s)
  from args;

set term ^;
create procedure p_truths returns (id integer, eq integer, valid integer,
    both_truths integer, matched varchar(300) character set utf8) as
  declare s varchar(300) character set utf8;
  declare p varchar(300) character set utf8;
begin
  for select id, s, p from args order by id into :id, :s, :p do
  begin
    eq = strings_are_equal(s, upper(s));
    valid = file_validate(p);
    both_truths = file_validate(p) + strings_are_equal(s, lower(s));
    matched = regex_substring(s, '[a-z]+', '-');
    suspend;
  end
end^
create procedure p_numbers returns (id integer, pc double precision,
    pd double precision, pr double precision, pa double precision, err integer) as
  declare a double precision;
  declare b double precision;
  declare s varchar(300) character set utf8;
begin
  for select id, a, b, s from args order by id into :id, :a, :b, :s do
  begin
    pc = null; pd = null; pr = null; pa = null; err = null;
    begin
      pc = percent_change(a, b);
      pd = percent_difference(a, b);
      pr = percent_ratio(a, b);
      pa = parse_canting(s);
      when any do err = gdscode;
    end
    suspend;
  end
end^
set term ;^

create table logged (id integer, a double precision, b double precision,
  s varchar(300) character set utf8, p varchar(300) character set utf8, ts timestamp,
  eq integer, valid integer, shown varchar(100), moment varchar(100), diff double precision);
set term ^;
create trigger logged_bi for logged before insert as
begin
  new.eq = strings_are_equal(new.s, upper(new.s));
  new.valid = file_validate(new.p);
  new.shown = format_latitude(new.a) || ' ' || format_float(new.b, 0, 3);
  new.moment = format_time(new.ts, '%Y-%m-%d');
  new.diff = percent_difference(new.a, new.b);
end^
set term ;^

create table checked_equal (id integer, s varchar(300) character set utf8,
  constraint ck_equal check (strings_are_equal(s, upper(s)) = 1));
create table checked_valid (id integer, p varchar(300) character set utf8,
  constraint ck_valid check (file_validate(p) + 0 = 1));
create table checked_change (id integer, a double precision, b double precision,
  constraint ck_change check (percent_change(a, b) < 1000));

create index ix_args_equal on args computed by (strings_are_equal(s, upper(s)));
create index ix_args_valid on args computed by (file_validate(p));
create index ix_args_match on args computed by (char_length(regex_substring(s, '[0-9]+', 'none')));
create index ix_args_latitude on args computed by (format_latitude(a));
create table ratios (id integer, a double precision, b double precision,
  s varchar(30) character set utf8);
insert into ratios values (1, 200, 150, '1/250');
insert into ratios values (2, 8, 9, '1/40');
insert into ratios values (3, -8, -9, '3');
commit;
create index ix_ratios_change on ratios computed by (percent_change(a, b));
create index ix_ratios_canting on ratios computed by (parse_canting(s));
commit;
