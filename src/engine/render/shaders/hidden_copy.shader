{"name": "Hidden/Copy", "fog": false}
