{"name": "UI/Default", "base": "Sprites/Default"}
