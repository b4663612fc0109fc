-- The numbers of the interface's sprite tables, and how many rows from 1 up each has.
return {
    Head = {table = 0, count = 7},
    Item = {table = 1, count = 13},
    Skill = {table = 2, count = 6},
}
