local modAPI = require("modAPI")

local ball = loadImage("mods/basketball/resource/bullet.png")
local soundKey, soundPath = "basket", "mods/basketball/resource/basket.wav"

local function beforeFirstBall()
    modAPI:createImageHint("BOUNCE ATTACK", ball, 100)
    modAPI:playSound("hole")
end

local function withEveryBall()
    modAPI:playModSound(soundKey, soundPath)
end

local function afterLastBall()
    modAPI:createHint("HE-HE", 100, 4)
end

-- The boss special.
function action()
    modAPI:showTechDialog("Attack!")
    modAPI:createBullet(ball, 30, beforeFirstBall, withEveryBall, afterLastBall)
end
