-- What the objects of migration_dependents.sql answer, row by row where a
-- row fails, with the plans of the queries that read the expression
-- indexes; the rows it writes are rolled back.
set list on;
select * from v_texts order by id;
select * from v_numbers where id = 1;
select * from v_numbers where id = 2;
select * from v_numbers where id = 3;
select * from v_numbers where id = 4;
select * from v_numbers where id = 5;
select * from v_numbers where id = 6;
select * from p_truths;
select * from p_numbers;
select id, c_canting, c_equal, c_valid, c_match from args order by id;
select id, c_change from args where id = 1;
select id, c_change from args where id = 2;
insert into logged (id, a, b, s, p, ts) select id, a, b, s, p, ts from args where id = 1;
insert into logged (id, a, b, s, p, ts) select id, a, b, s, p, ts from args where id = 2;
insert into logged (id, a, b, s, p, ts) select id, a, b, s, p, ts from args where id = 5;
insert into logged (id, a, b, s, p, ts) select id, a, b, s, p, ts from args where id = 6;
select * from logged order by id;
insert into checked_equal select id, s from args where id = 1;
insert into checked_equal select id, s from args where id = 2;
insert into checked_equal select id, s from args where id = 4;
insert into checked_valid select id, p from args where id = 1;
insert into checked_valid select id, p from args where id = 2;
insert into checked_valid select id, p from args where id = 3;
insert into checked_change select id, a, b from args where id = 1;
insert into checked_change select id, a, b from args where id = 2;
insert into checked_change select id, a, b from args where id = 3;
select 'equal' t, id from checked_equal union all select 'valid', id from checked_valid
  union all select 'change', id from checked_change order by 1, 2;
insert into args (id, s, p) values (100, null, null);
set plan on;
select id from args where strings_are_equal(s, upper(s)) = 0 order by id;
select id from args where file_validate(p) = 0 order by id;
select id from args where char_length(regex_substring(s, '[0-9]+', 'none')) = 4 order by id;
select id from args where format_latitude(a) is null order by id;
select id from ratios where percent_change(a, b) = 13 order by id;
select id from ratios where parse_canting(s) = 0 order by id;
set plan off;
rollback;
