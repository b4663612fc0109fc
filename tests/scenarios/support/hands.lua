-- Gestures beyond a tap. Each takes paths or pixels, and lets the frames pass that it needs.
local hands = {}

local STEPS = 10

--- Presses at a point or on an object, moves by so many pixels, and keeps the finger down. Gives where it is.
function hands.pull(from, dx, dy)
    local x, y
    if type(from) == "string" then x, y = drive.point(from) else x, y = from[1], from[2] end
    drive.touch(0, "down", x, y)
    drive.frames(2)
    for step = 1, STEPS do
        drive.touch(0, "move", x + dx * step / STEPS, y + dy * step / STEPS)
        drive.frames(1)
    end
    return x + dx, y + dy
end

function hands.lift(x, y)
    drive.touch(0, "up", x, y)
    drive.frames(2)
end

--- Rests before lifting, so that a list stays where it was put.
function hands.drag(from, dx, dy)
    local x, y = hands.pull(from, dx, dy)
    drive.frames(30)
    hands.lift(x, y)
end

--- A tap, and the pause that buttons want before the next one.
function hands.tap(path)
    drive.tap(path)
    drive.frames(15)
end

return hands
