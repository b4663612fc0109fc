{"name": "Sprites/Default", "base": "Unlit/Transparent", "cull": "Off", "fog": false}
