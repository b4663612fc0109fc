-- Texts that the player types.
Str = {}

--- Called by the host for every change of a chat field. Angle brackets go, so that nobody can type markup or links.
function Str.DeleteInvalidChar(text)
    return (text:gsub("[<>]", ""))
end
